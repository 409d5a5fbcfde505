/*
 * Turns pointer clicks into onClick calls and keeps the target graphic's tint in step with whether
 * a click would count. Clicks and tint both go through IsInteractable, so look and behaviour
 * follow one test.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Button::SetInteractable(bool value) {
    interactable = value;
    RefreshTint();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && EffectiveGroupState(GetGameObject()).interactable;
}

Graphic* Button::TargetGraphic() const {
    if (targetSet) return targetGraphic.Get();
    return GetComponent<Graphic>();
}

// The old graphic goes back to white first, since this button stops refreshing its tint. targetSet
// then stays true, so passing null means no tint at all, not a return to the Graphic on this
// object.
void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTintColor({1, 1, 1, 1});
    targetGraphic = Ref<Graphic>(graphic);
    targetSet = true;
    RefreshTint();
}

void Button::RefreshTint() {
    if (Graphic* g = TargetGraphic()) g->SetTintColor(IsInteractable() ? normalColor : disabledColor);
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnEnable() {
    RefreshTint();
}

// Canvas groups change without telling their buttons, so the look follows them each frame.
void Button::LateUpdate() {
    RefreshTint();
}

}  // namespace engine::ui
