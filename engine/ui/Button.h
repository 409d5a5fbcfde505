#pragma once
// A clickable element: a pointer click on it (or on a child that does not handle clicks itself) fires
// onClick, when the button is interactable, active and enabled, and every canvas group above it is
// interactable. Its target graphic (the Graphic on the same object unless set) shows the state by a colour
// tint: normalColor, or disabledColor when it cannot be clicked.

#include <glm/vec4.hpp>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;

class Button : public Component, public IPointerClickHandler {
  public:
    UIEvent<>& OnClick() { return onClick; }

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, active and enabled, and allowed by the canvas groups above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    glm::vec4 NormalColor() const { return normalColor; }
    void SetNormalColor(glm::vec4 value) { normalColor = value; }
    glm::vec4 DisabledColor() const { return disabledColor; }
    void SetDisabledColor(glm::vec4 value) { disabledColor = value; }

    // What a click does: fires onClick when IsInteractable(); returns whether it fired.
    bool Press();
    void OnPointerClick(const PointerEventData& event) override;

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void RefreshTint();

    UIEvent<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    bool targetSet = false;
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

}  // namespace engine::ui
