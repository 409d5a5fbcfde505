/*
 * Keeps the edited string and pushes it to the text and placeholder components. Edits from code
 * and keyboard meet in Apply, the one place that cuts to the limit, stores, refreshes and
 * notifies. Focus is held by the UISystem, so this field asks it instead of keeping a flag.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

// The text is stored and shown before the event, so listeners see the new state. An unchanged
// result stops early: with limit 3, "abcd" over "abc" fires nothing.
void InputField::Apply(std::string value) {
    if (characterLimit > 0) value = Utf8Prefix(value, static_cast<std::size_t>(characterLimit));
    if (value == text) return;
    text = std::move(value);
    RefreshShown();
    onValueChanged.Invoke(text);
}

void InputField::SetText(std::string_view value) {
    Apply(std::string(value));
}

void InputField::SetCharacterLimit(int value) {
    characterLimit = value < 0 ? 0 : value;
    Apply(text);
}

void InputField::SetTextComponent(Text* value) {
    textComponent = Ref<Text>(value);
    RefreshShown();
}

void InputField::SetPlaceholder(Text* value) {
    placeholder = Ref<Text>(value);
    RefreshShown();
}

void InputField::RefreshShown() {
    if (Text* shown = textComponent.Get()) shown->SetText(text);
    if (Text* hint = placeholder.Get())
        if (hint->GetGameObject()) hint->SetEnabled(text.empty());
}

bool InputField::IsFocused() const {
    UISystem* ui = UISystem::Current();
    return ui && ui->FocusedField() == this;
}

void InputField::ActivateInputField() {
    if (!interactable || !IsActiveAndEnabled()) return;
    if (UISystem* ui = UISystem::Current()) ui->SetFocusedField(this);
}

void InputField::DeactivateInputField() {
    // Repeated calls, such as a disable after a submit, end the edit only once.
    if (!IsFocused()) return;
    UISystem::Current()->SetFocusedField(nullptr);  // fires onEndEdit
}

void InputField::AppendText(std::string_view utf8) {
    if (!interactable || utf8.empty()) return;
    // Control characters (a pasted newline, a tab) have no place in a one-line field.
    std::string clean;
    // The unsigned cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
    if (characterLimit > 0 && Utf8Length(text) >= static_cast<std::size_t>(characterLimit)) return;
    Apply(text + clean);
}

void InputField::Backspace() {
    if (!interactable || text.empty()) return;
    Apply(Utf8DropLast(text));
}

void InputField::Submit() {
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::LateUpdate() {
    // SetInteractable only sets a flag; focus is dropped here.
    if (IsFocused() && !interactable) DeactivateInputField();
}

}  // namespace engine::ui
