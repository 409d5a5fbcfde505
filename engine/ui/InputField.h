#pragma once
// A one-line text entry. A click focuses it; while focused, text the backend injects (UISystem::InjectText
// Input, InjectKey) edits it: typed characters append (up to characterLimit characters, 0 = no limit),
// Backspace removes the last character, Submit (Enter) ends the edit, Cancel (Escape) drops focus. Every
// change fires onValueChanged with the new text; the end of an edit (submit, or focus lost) fires onEndEdit.
// The shown text goes to textComponent; the placeholder shows while the text is empty.

#include <string>
#include <string_view>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Text;

class InputField final : public Component, public IPointerClickHandler {
  public:
    const std::string& GetText() const { return text; }
    // Sets the text (cut to the limit) and fires onValueChanged when it changed.
    void SetText(std::string_view value);
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);  // negative counts as 0 (no limit); the text is cut to a new limit
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    UIEvent<const std::string&>& OnValueChanged() { return onValueChanged; }
    UIEvent<const std::string&>& OnEndEdit() { return onEndEdit; }

    Text* TextComponent() const { return textComponent.Get(); }
    void SetTextComponent(Text* value);
    Text* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(Text* value);

    bool IsFocused() const;
    void ActivateInputField();    // focus
    void DeactivateInputField();  // unfocus; fires onEndEdit when it was focused

    // Editing, as the UI system routes keyboard input here.
    void AppendText(std::string_view utf8);
    void Backspace();
    void Submit();

    void OnPointerClick(const PointerEventData& event) override;

  protected:
    void OnDisable() override;
    void LateUpdate() override;

  private:
    friend class UISystem;
    void FireEndEdit() { onEndEdit.Invoke(text); }
    void Apply(std::string value);
    void RefreshShown();

    std::string text;
    int characterLimit = 0;
    bool interactable = true;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
};

}  // namespace engine::ui
