#pragma once
// Hit-tests the graphics of the canvas on its object for the event system: every raycast-target graphic
// under the pointer, the topmost (last drawn, on the front-most canvas) first. A transparent graphic still
// counts; graphics under a canvas group that does not block raycasts, or outside an enclosing mask, do not.
// Put one beside every Canvas that takes input (ui::CreateCanvas does).

#include "engine/input/Raycaster.h"

namespace engine::ui {

class GraphicRaycaster final : public BaseRaycaster {
  public:
    int Priority() const override { return kUIRaycastPriority; }
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const override;
};

}  // namespace engine::ui
