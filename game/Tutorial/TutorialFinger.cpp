#include "game/Tutorial/TutorialFinger.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/Tutorial/LessonTipLog.h"

namespace Tutorial {

void TutorialPart1::PlaceIndicator(const CoreGame::Cube::CubeObject* cubeObject) {
    engine::Camera* camera = engine::Camera::Main();
    if (!cubeObject || !Indicator || !CanvasRect || !camera) {
        engine::Log::Warning(
            "TutorialPart1: the finger can not be placed (no piece, finger, canvas or camera)");
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(cubeObject->GetTransform()->Position());
    // An overlay canvas needs no camera for the way back; a camera canvas takes its own.
    const engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(CanvasRect->GetGameObject());
    const engine::Camera* canvasCamera =
        canvas && canvas->EffectiveRenderMode() != engine::CanvasRenderMode::ScreenSpaceOverlay
            ? canvas->WorldCamera()
            : nullptr;
    glm::vec2 local{0.0f, 0.0f};
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            CanvasRect.Get(), glm::vec2(screen), canvasCamera, local)) {
        engine::Log::Warning("TutorialPart1: the piece is not on the tutorial canvas's plane");
        return;
    }
    // Local to the canvas: the finger is a direct child of it.
    Indicator->GetTransform()->SetLocalPosition({local.x, local.y, 0.0f});
    LogLessonTip("finger", TipScreenPoint(), *cubeObject->GetGameObject());
}

std::optional<glm::vec2> TutorialPart1::TipScreenPoint() const {
    if (!Indicator || !Indicator->GetGameObject()->ActiveInHierarchy()) return std::nullopt;
    const engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(Indicator->GetGameObject());
    if (!canvas) return std::nullopt;
    // The pivot is the fingertip.
    return glm::vec2(canvas->WorldToScreen(Indicator->GetTransform()->Position()));
}

}  // namespace Tutorial
