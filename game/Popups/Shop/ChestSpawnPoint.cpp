/*
 * Projects a UI element's place on its canvas back into the world at a set distance from the main
 * camera, redone by LateUpdate or by a direct call to Follow.
 */
#include "game/Popups/Shop/ChestSpawnPoint.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Cube::Popups::Shop {

void ChestSpawnPoint::Follow() {
    engine::ui::RectTransform* target = Target.Get();
    engine::Camera* camera = engine::Camera::Main();
    engine::ui::Canvas* canvas = target ? engine::ui::Canvas::RootCanvasOf(target->GetGameObject()) : nullptr;
    if (!camera || !canvas) return;
    const glm::vec3 screen = canvas->WorldToScreen(target->GetTransform()->Position());
    // Depth takes the place of the canvas point's own z, so the result lies that far ahead at the
    // same pixel.
    GetTransform()->SetPositionAndRotation(camera->ScreenToWorldPoint({screen.x, screen.y, Depth}),
                                           camera->GetTransform()->Rotation());
}

}  // namespace Cube::Popups::Shop
