/*
 * Ties a graphic to its RectTransform and its canvas, both looked up afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
    // The result is dropped; the call is made to have a missing RectTransform added.
    RectTransform::Of(GetGameObject());
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject() ? GetGameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

}  // namespace engine::ui
