/*
 * Copies the UI system's hits for the canvas on this object into event-system results, keeping the
 * order RaycastCanvas gave and leaving entries already in the vector alone.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    UISystem* ui = UISystem::Current();
    Canvas* canvas = GetComponent<Canvas>();
    // Nothing is appended without a current UI system or a canvas.
    if (!ui || !canvas) return;
    for (const UIRaycastHit& hit : ui->RaycastCanvas(canvas, eventData.position)) {
        RaycastResult r;
        r.gameObject = Ref<GameObject>(hit.graphic->GetGameObject());
        r.module = this;
        r.distance = hit.distance;
        r.screenPosition = eventData.position;
        r.sortingOrder = hit.canvasRank;
        r.depth = hit.depth;
        results.push_back(r);
    }
}

}  // namespace engine::ui
