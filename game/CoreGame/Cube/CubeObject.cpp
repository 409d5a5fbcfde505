/*
 * Keeps a piece's cells and its visible place in step while letting them differ for a time: a move
 * or a reverse rewrites the cells at once, and a slide's tween brings the root there later. A
 * click only announces the piece by signal; whoever handles it calls back into the move, reverse
 * or fly-out methods. Slide, punch, hint shake and fly-out each have a tween handle, and a motion
 * first ends those that would disturb it. Kill(true) on a handle jumps to the tween's end,
 * Kill(false) stops it where it is.
 */
#include "game/CoreGame/Cube/CubeObject.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/MoveRule.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/Haptic/Signals/PlayHapticSignal.h"

namespace CoreGame::Cube {

namespace {

// Screens out enum values beyond the six directions before a step vector is asked for.
bool IsDirection(CubeDirectionType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v <= 5;
}

glm::vec3 Unit(CubeDirectionType type) {
    return glm::vec3(DirectionStep(type));
}

}  // namespace

CubeObject::CubeObject() = default;
CubeObject::~CubeObject() = default;

void CubeObject::Awake() {
    subscriptions.Add(&CubeObject::OnThemeChanged);
}

void CubeObject::OnDestroy() {
    subscriptions.Clear();
}

engine::Transform* CubeObject::MotionTransform() const {
    return Motion ? Motion.Get() : GetTransform();
}

void CubeObject::SetType(CubeDirectionType value) {
    _type = value;
    UpdateType();
}

// The shape matters to the view as well, since only a 2x1 brick gets the extra quarter turn.
void CubeObject::SetShapeType(CubeShapeType value) {
    _shapeType = value;
    UpdateType();
}

void CubeObject::SetShapeAndType(CubeShapeType shape, CubeDirectionType type) {
    _shapeType = shape;
    _type = type;
    UpdateType();
}

// A direction without an entry reuses the last settings applied, though the quarter turn for a 2x1
// brick still goes by the new direction.
void CubeObject::UpdateType() {
    const auto match = std::find_if(DirectionsSettings.begin(), DirectionsSettings.end(),
                                    [&](const CubeDirectionSettings& s) { return s.DirectionType == _type; });
    if (match != DirectionsSettings.end()) {
        currentDirectionSettings = *match;
        hasCurrentSettings = true;
    }
    // No entry and none applied before: the view stays as it is.
    if (hasCurrentSettings) UpdateDirection(currentDirectionSettings);
}

void CubeObject::UpdateDirection(const CubeDirectionSettings& settings) {
    if (!CubeView) return;
    // Works on a copy, so the quarter turn doesn't pile up in the stored settings when the view is
    // updated again.
    glm::vec3 r = settings.Rotation;
    if (_shapeType == CubeShapeType::CUBE_2x1 && Position.size() >= 2) {
        // The brick's two cells can lie along either cross axis; turn the view a quarter for the other one.
        const Cell& a = Position[0];
        const Cell& b = Position[1];
        // Example: a RIGHT brick on (2,1,3) and (2,1,4) differs in z, so its view gets 90 more
        // degrees about z; on (2,1,3) and (2,2,3) it keeps the configured rotation.
        switch (_type) {
            case CubeDirectionType::RIGHT:
                if (a.z != b.z) r.z += 90.0f;
                break;
            case CubeDirectionType::LEFT:
                if (a.z != b.z) r.z -= 90.0f;
                break;
            case CubeDirectionType::TOP:
            case CubeDirectionType::BOTTOM:
                if (a.x != b.x) r.y -= 90.0f;
                break;
            case CubeDirectionType::BACK:
            case CubeDirectionType::FRONT:
                if (a.x != b.x) r.z += 90.0f;
                break;
        }
    }
    CubeView->SetLocalRotation(engine::EulerDegreesToQuat(r));
}

std::vector<Cell> CubeObject::FrontPosition() const {
    const PieceCells front = ::Cube::MoveRule::FrontPosition(_shapeType, Position);
    return std::vector<Cell>(front.begin(), front.end());
}

glm::vec3 CubeObject::RestingPosition() const {
    if (slideTween.IsActive()) return slideTarget;
    return GetTransform()->LocalPosition();
}

void CubeObject::CompleteSlide() {
    if (slideTween.IsActive()) slideTween.Kill(true);
    slideTween = {};
}

bool CubeObject::MoveCube(Cell cubePosition, float spacing) {
    // Every front cell lies at the leading cell's depth along the arrow, so the leading cell decides.
    const int steps = IsDirection(_type) && !Position.empty()
                          ? ::Cube::MoveRule::SlideCells(_type, Position[0], cubePosition)
                          : 0;
    // Also reached with no cells or an invalid direction; in the latter case ShakeCube starts
    // nothing.
    if (steps == 0) {
        ShakeCube(_type, 0.0f);
        return false;
    }

    ::Cube::MoveRule::Shift(Position, _type, steps);
    // The cells are already at the destination before the slide starts, so a tap during the slide
    // is judged from the new place.
    voxelData.x = Position[0].x;
    voxelData.y = Position[0].y;
    voxelData.z = Position[0].z;
    // Ended before the resting spot is read, because without Motion a punch displaces the root
    // itself.
    if (ShakeTween.IsActive()) ShakeTween.Kill(true);
    ShakeTween = {};

    // From the resting spot, not from wherever a running slide has got to: a tap during a slide goes on
    // from the end of the first one, in one motion.
    slideTarget = RestingPosition() + Unit(_type) * (spacing * static_cast<float>(steps));
    // The order matters: RestingPosition gives the slide's end only while that slide is active.
    // With spacing 1, a slide from 0 to 2 caught at 1.2 and followed by one more step aims for 3;
    // killing it first would give 2.2.
    if (slideTween.IsActive()) slideTween.Kill(false);
    slideTween =
        engine::Tween::LocalMove(GetTransform(), slideTarget, MovePerCellDuration * static_cast<float>(steps))
            .SetEase(engine::Ease::InOutQuad)
            .SetUpdate(true);
    return true;
}

void CubeObject::ShakeCube(CubeDirectionType direction, float delay) {
    // The running punch is completed first, so its offset is gone and repeated taps on a blocked
    // piece don't add up.
    if (ShakeTween.IsActive()) ShakeTween.Kill(true);
    ShakeTween = {};
    if (!IsDirection(direction)) return;
    ShakeTween = engine::Tween::PunchPosition(MotionTransform(), Unit(direction) * 0.25f, 0.3f, 10, 1.0f)
                     .SetDelay(delay)
                     .SetUpdate(true);
}

void CubeObject::Kill() {
    // Tests the flight as well as the flag: a piece marked through SetKilled but not yet flying
    // can still be sent off.
    if (killed && flyTween.IsActive()) return;  // already on its way
    killed = true;
    engine::Transform* root = GetTransform();
    // It flies on from where a slide has got to, along the same arrow.
    if (slideTween.IsActive()) slideTween.Kill(false);
    slideTween = {};
    const glm::vec3 target = root->LocalPosition() + Unit(_type) * FlyDistance;
    if (ShakeTween.IsActive()) ShakeTween.Kill(true);
    ShakeTween = {};
    flyTween = engine::Tween::LocalMove(root, target, KillDuration)
                   .SetEase(engine::Ease::InQuad)
                   .SetUpdate(true)
                   .OnComplete([self = engine::Ref<CubeObject>(this)] {
                       // The weak reference is empty if the piece was destroyed during its flight,
                       // for instance with its level.
                       if (!self) return;
                       // Detached before the signal, so its handlers no longer find the piece
                       // under the shape container.
                       self->GetTransform()->SetParent(nullptr, true);
                       if (Services::SignalBus)
                           Services::SignalBus->Fire<::Cube::Signals::CubeKilledSignal>();
                       // Checked again because a handler of the signal may have destroyed the
                       // piece already.
                       if (self) engine::Object::DestroyImmediate(self->GetGameObject());
                   });
    // Sent as the flight starts, whereas CubeKilledSignal waits for its end.
    if (Services::SignalBus)
        Services::SignalBus->Fire(Haptic::Signals::PlayHapticSignal(Haptic::HapticType::COLLAPSE));
}

void CubeObject::Reverse() {
    if (!IsDirection(_type)) return;
    // A slide still running would carry the piece off its new place.
    CompleteSlide();
    const ::Cube::MoveRule::Flipped turned = ::Cube::MoveRule::Flip(_shapeType, _type, Position);
    if (_shapeType == CubeShapeType::CUBE_1x2 && Position.size() >= 2)
        Position.assign(turned.cells.begin(), turned.cells.end());
    // For single cubes and 2x1 bricks this is the whole reversal: their cells and place stay the
    // same.
    SetType(turned.type);
    if (_shapeType != CubeShapeType::CUBE_1x2 || Position.size() < 2) return;
    voxelData.x = Position[0].x;
    voxelData.y = Position[0].y;
    voxelData.z = Position[0].z;
    glm::vec3 place;
    if (dimension.width > 0 && dimension.height > 0 && dimension.depth > 0) {
        place = PiecePosition(dimension, _shapeType, Position);
    } else {
        engine::Log::Warning("A 1x2 piece flipped without its level size; moved by its cells instead");
        // After the swap, the new leading cell minus the other one is a single step along the new
        // arrow. If the lead passes from (0,0,1) to (0,0,0), the difference is (0,0,-1) and the
        // root moves one cubeDistance towards -z.
        place = GetTransform()->LocalPosition() + cubeDistance * glm::vec3(Position[0] - Position[1]);
    }
    // A hint shake may still be running; on a piece without Motion, stopping it puts the root back
    // here, which has to be the new place and not the one before the flip.
    BeforeShakePosition = place;
    GetTransform()->SetLocalPosition(place);
}

void CubeObject::StartShakingOnHint() {
    if (ShakeHintLocked.IsActive()) ShakeHintLocked.Kill(true);
    ShakeHintLocked = {};
    if (ShakeTween.IsActive()) ShakeTween.Kill(true);
    ShakeTween = {};
    // Without its Motion child the shake moves the root itself: the piece comes to rest first, and its
    // place is kept to return to.
    if (!Motion) CompleteSlide();
    BeforeShakePosition = GetTransform()->LocalPosition();
    // Loops without end until StopShakingOnHint is called.
    ShakeHintLocked =
        engine::Tween::ShakePosition(MotionTransform(), 0.3f, glm::vec3(0.0625f), 10, 90.0f, true)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUpdate(true);
}

void CubeObject::StopShakingOnHint() {
    // Without a hint shake nothing is touched, so a running punch or slide carries on.
    if (!ShakeHintLocked.IsActive()) return;
    // Stopped in mid-shake, which leaves some offset behind; the reset below removes it.
    ShakeHintLocked.Kill(false);
    ShakeHintLocked = {};
    if (ShakeTween.IsActive()) ShakeTween.Kill(true);
    ShakeTween = {};
    // The shake moved only the offset, or (without Motion) the root, which goes back to its place.
    if (Motion)
        Motion->SetLocalPosition(glm::vec3(0.0f));
    else
        GetTransform()->SetLocalPosition(BeforeShakePosition);
}

void CubeObject::OnPointerClick(const engine::PointerEventData&) {
    // The two locks are independent, so clearing one doesn't make the piece clickable while the
    // other is set.
    if (locked || tutorLocked || killed) return;
    if (Services::SignalBus)
        Services::SignalBus->Fire(::Cube::Signals::CubeSelectedSignal(engine::Ref<CubeObject>(this)));
}

void CubeObject::OnThemeChanged(const ::Cube::Signals::DarkThemeChangeSignal* signal) {
    if (!signal || !renderer) return;
    // The dark look comes from the piece's own material, the light one from the material the
    // signal carries.
    renderer->SetMaterial(signal->DarkTheme() ? darkThemeMaterial : signal->Material());
}

void CubeObject::SetupDarkMaterial() {
    if (renderer) renderer->SetMaterial(darkThemeMaterial);
}

void CubeObject::SetupMaterial(std::shared_ptr<engine::Material> material) {
    if (renderer) renderer->SetMaterial(std::move(material));
}

}  // namespace CoreGame::Cube
