#include "game/Tutorial/TutorialFinger.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/Tutorial/LessonTipLog.h"

namespace Tutorial {

namespace {

// The camera a canvas point needs on its way back from the screen: none for an overlay.
const engine::Camera* CanvasCamera(const engine::ui::RectTransform& rect) {
    const engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(rect.GetGameObject());
    return canvas && canvas->EffectiveRenderMode() != engine::CanvasRenderMode::ScreenSpaceOverlay
               ? canvas->WorldCamera()
               : nullptr;
}

// What a tap at the screen point reaches among the pieces: the piece, another one, or none.
enum class Hit { Piece, Other, None };
Hit PieceAt(const engine::Camera& camera, glm::vec2 screen, const engine::GameObject& piece) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera.ScreenPointToRay(screen), hit) || !hit.collider) return Hit::None;
    for (const engine::Transform* t = hit.collider->GetTransform(); t; t = t->GetParent())
        if (t->GetGameObject() == &piece) return Hit::Piece;
    return Hit::Other;
}

}  // namespace

void TutorialPart1::PlaceIndicator(const CoreGame::Cube::CubeObject* cubeObject) {
    engine::Camera* camera = engine::Camera::Main();
    if (!cubeObject || !Indicator || !CanvasRect || !camera) {
        engine::Log::Warning(
            "TutorialPart1: the finger can not be placed (no piece, finger, canvas or camera)");
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(cubeObject->GetTransform()->Position());
    glm::vec2 local{0.0f, 0.0f};
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            CanvasRect.Get(), glm::vec2(screen), CanvasCamera(*CanvasRect), local)) {
        engine::Log::Warning("TutorialPart1: the piece is not on the tutorial canvas's plane");
        return;
    }
    // Local to the canvas: the point is a direct child of it.
    Indicator->GetTransform()->SetLocalPosition({local.x, local.y, 0.0f});
    AimFinger(*cubeObject, glm::vec2(screen));
    LogLessonTip("finger", TipScreenPoint(), *cubeObject->GetGameObject());
}

void TutorialPart1::AimFinger(const CoreGame::Cube::CubeObject& piece, glm::vec2 pieceScreenPoint) {
    engine::Camera* camera = engine::Camera::Main();
    const auto* collider = piece.GetGameObject()->GetComponentInChildren<engine::BoxCollider>();
    if (!Finger || !camera || !collider) return;
    const engine::GameObject& target = *piece.GetGameObject();

    // The tip: of the piece's centre and its faces' centres, the spot where the piece shows most surely
    // (a ring of presses around it reaches the piece too), the nearest to its centre among equals.
    const glm::vec3 half = collider->Size() * 0.5f;
    const std::array<glm::vec3, 7> spots{glm::vec3{0, 0, 0}, {half.x, 0, 0}, {-half.x, 0, 0}, {0, half.y, 0},
                                         {0, -half.y, 0},    {0, 0, half.z}, {0, 0, -half.z}};
    glm::vec2 tip = pieceScreenPoint;
    int bestScore = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (const glm::vec3& spot : spots) {
        const glm::vec3 world = collider->GetTransform()->TransformPoint(collider->Center() + spot * 0.7f);
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        if (p.z <= 0.0f) continue;
        const glm::vec2 at(p);
        // Two rings around it, 10 and 20 pixels out, in eight directions each.
        int score = PieceAt(*camera, at, target) == Hit::Piece ? 1 : 0;
        for (const float radius : {10.0f, 20.0f})
            for (int k = 0; k < 8; ++k) {
                const float angle = 0.785398f * static_cast<float>(k);
                const glm::vec2 ring{radius * std::cos(angle), radius * std::sin(angle)};
                score += PieceAt(*camera, at + ring, target) == Hit::Piece ? 1 : 0;
            }
        const float distance = glm::distance(at, pieceScreenPoint);
        if (score > bestScore || (score == bestScore && distance < bestDistance)) {
            bestScore = score;
            bestDistance = distance;
            tip = at;
        }
    }
    glm::vec2 local{0.0f, 0.0f};
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            Indicator.Get(), tip, CanvasCamera(*Indicator), local))
        local = {0.0f, 0.0f};
    Finger->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Finger->SetAnchoredPosition(local);

    // The hand: mirrored to whichever side covers the fewest other pieces, then the least of the piece
    // itself (its arrow stays in sight), the usual lower right first among equals.
    const engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(Finger->GetGameObject());
    if (!canvas) return;
    const std::array<glm::vec2, 4> sides{glm::vec2{1, 1}, glm::vec2{-1, 1}, glm::vec2{1, -1},
                                         glm::vec2{-1, -1}};
    glm::vec2 bestSide = sides[0];
    int fewest = std::numeric_limits<int>::max();  // other pieces first, then the piece
    for (const glm::vec2 side : sides) {
        Finger->GetTransform()->SetLocalScale({side.x, side.y, 1.0f});
        const auto corners = Finger->GetWorldCorners();  // BL, TL, TR, BR
        const glm::vec2 a(canvas->WorldToScreen(corners[0]));
        const glm::vec2 b(canvas->WorldToScreen(corners[2]));
        int covered = 0;
        constexpr int Steps = 6;
        for (int i = 0; i < Steps; ++i)
            for (int j = 0; j < Steps; ++j) {
                const glm::vec2 t{(i + 0.5f) / Steps, (j + 0.5f) / Steps};
                const Hit hit = PieceAt(*camera, a + (b - a) * t, target);
                covered += hit == Hit::Other ? 100 : hit == Hit::Piece ? 1 : 0;
            }
        if (covered < fewest) {
            fewest = covered;
            bestSide = side;
        }
    }
    Finger->GetTransform()->SetLocalScale({bestSide.x, bestSide.y, 1.0f});
}

std::optional<glm::vec2> TutorialPart1::TipScreenPoint() const {
    const engine::ui::RectTransform* tip = Finger ? Finger.Get() : Indicator.Get();
    if (!tip || !tip->GetGameObject()->ActiveInHierarchy()) return std::nullopt;
    const engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(tip->GetGameObject());
    if (!canvas) return std::nullopt;
    // The picture's pivot is the fingertip.
    return glm::vec2(canvas->WorldToScreen(tip->GetTransform()->Position()));
}

}  // namespace Tutorial
