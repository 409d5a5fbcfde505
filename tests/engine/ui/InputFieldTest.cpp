// Text entry: focus by click, typed text from the backend, limits, end of edit.
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::ui::testing {
namespace {

// Builds a field from a box, the input component and a label, and records each change and
// end-of-edit event in order, so that tests can compare the whole history.
class InputFieldTest : public UIFixture {
  protected:
    InputFieldTest() {
        Image* box = Box("field", Root(), {0, 0}, {600, 100});
        field = box->GetGameObject()->AddComponent<InputField>();
        shown = CreateText("Text", box->GetTransform(), "", 40, {600, 100});
        // The label covers the whole box, so it must let clicks through for them to reach the
        // field beneath it.
        shown->SetRaycastTarget(false);
        field->SetTextComponent(shown);
        field->OnValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->OnEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    InputField* field = nullptr;
    Text* shown = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndKeepsToTheLimit) {
    ui->InjectTextInput("12");
    EXPECT_EQ(field->GetText(), "");  // not focused yet

    field->SetCharacterLimit(3);
    Click(Screen({0, 0}));
    ASSERT_TRUE(field->IsFocused());
    ui->InjectTextInput("1\xc3\xa9");  // '1' and e-acute: two characters, three bytes
    // The field already holds two characters, so only the '2' fits under the limit of 3.
    ui->InjectTextInput("2\n34");      // cut at the limit; the newline is dropped
    // The literal is split because a hex escape takes in as many hex digits as follow: unsplit,
    // the '2' would become part of the escape.
    EXPECT_EQ(field->GetText(),
              "1\xc3\xa9"
              "2");
    EXPECT_EQ(shown->GetText(), field->GetText());
    ui->InjectKey(UIKey::Backspace);
    // The second backspace must remove both bytes of the accented letter, or the text would end in
    // a broken character.
    ui->InjectKey(UIKey::Backspace);
    EXPECT_EQ(field->GetText(), "1");
    // One event per injected text, not per character, each carrying the full new text.
    EXPECT_EQ(changes, (std::vector<std::string>{"1\xc3\xa9",
                                                 "1\xc3\xa9"
                                                 "2",
                                                 "1\xc3\xa9", "1"}));

    ui->InjectKey(UIKey::Submit);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"1"});
    ui->InjectTextInput("9");
    EXPECT_EQ(field->GetText(), "1");
}

// Setting the text from code obeys the limit and raises the same change event as typing.
TEST_F(InputFieldTest, SetTextCutsAndHidingEndsTheEdit) {
    field->SetCharacterLimit(2);
    field->SetText("345");
    EXPECT_EQ(field->GetText(), "34");
    field->SetText("34");  // unchanged: no event
    EXPECT_EQ(changes, std::vector<std::string>{"34"});

    field->ActivateInputField();
    // Hiding the focused field ends the edit and reports the text, just as submitting does.
    field->GetGameObject()->SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"34"});

    field->GetGameObject()->SetActive(true);
    field->SetInteractable(false);
    // The field is visible again but not interactable, so the click must not focus it.
    Click(Screen({0, 0}));
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace engine::ui::testing
