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
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/Haptic/Signals/PlayHapticSignal.h"

namespace CoreGame::Cube {

namespace {

bool IsDirection(CubeDirectionType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v <= 5;
}

glm::vec3 Unit(CubeDirectionType type) {
    return glm::vec3(DirectionStep(type));
}

// Cells from the leading cell to the blocker, counted along the arrow.
int CellsAhead(CubeDirectionType type, glm::ivec3 from, glm::ivec3 blocker) {
    const glm::ivec3 step = DirectionStep(type);
    const glm::ivec3 delta = blocker - from;
    return delta.x * step.x + delta.y * step.y + delta.z * step.z;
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

void CubeObject::SetShapeType(CubeShapeType value) {
    _shapeType = value;
    UpdateType();
}

void CubeObject::SetShapeAndType(CubeShapeType shape, CubeDirectionType type) {
    _shapeType = shape;
    _type = type;
    UpdateType();
}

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
    glm::vec3 r = settings.Rotation;
    if (_shapeType == CubeShapeType::CUBE_2x1 && Position.size() >= 2) {
        // The brick's two cells can lie along either cross axis; turn the view a quarter for the other one.
        const Cell& a = Position[0];
        const Cell& b = Position[1];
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

std::vector<CubeObject::Cell> CubeObject::FrontPosition() const {
    const bool wide = _shapeType == CubeShapeType::CUBE_2x1 || _shapeType == CubeShapeType::CUBE_2x2;
    const std::size_t count = std::min<std::size_t>(Position.size(), wide ? 2 : 1);
    return std::vector<Cell>(Position.begin(), Position.begin() + static_cast<std::ptrdiff_t>(count));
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
    const std::vector<Cell> front = FrontPosition();
    int steps = 0;
    if (IsDirection(_type) && !Position.empty()) {
        for (std::size_t i = 0; i < front.size(); ++i) {
            const int d = CellsAhead(_type, Position[0], cubePosition);
            if (d >= 2 && (steps == 0 || d - 1 < steps)) steps = d - 1;
        }
    }
    if (steps == 0) {
        ShakeCube(_type, 0.0f);
        return false;
    }

    const glm::ivec3 step = DirectionStep(_type) * steps;
    for (Cell& c : Position) c += step;
    voxelData.x = Position[0].x;
    voxelData.y = Position[0].y;
    voxelData.z = Position[0].z;
    if (ShakeTween.IsActive()) ShakeTween.Kill(true);
    ShakeTween = {};

    // From the resting spot, not from wherever a running slide has got to: a tap during a slide goes on
    // from the end of the first one, in one motion.
    slideTarget = RestingPosition() + Unit(_type) * (spacing * static_cast<float>(steps));
    if (slideTween.IsActive()) slideTween.Kill(false);
    slideTween =
        engine::Tween::LocalMove(GetTransform(), slideTarget, MovePerCellDuration * static_cast<float>(steps))
            .SetEase(engine::Ease::InOutQuad)
            .SetUpdate(true);
    return true;
}

void CubeObject::ShakeCube(CubeDirectionType direction, float delay) {
    if (ShakeTween.IsActive()) ShakeTween.Kill(true);
    ShakeTween = {};
    if (!IsDirection(direction)) return;
    ShakeTween = engine::Tween::PunchPosition(MotionTransform(), Unit(direction) * 0.25f, 0.3f, 10, 1.0f)
                     .SetDelay(delay)
                     .SetUpdate(true);
}

void CubeObject::Kill() {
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
                       if (!self) return;
                       self->GetTransform()->SetParent(nullptr, true);
                       if (Services::SignalBus)
                           Services::SignalBus->Fire<::Cube::Signals::CubeKilledSignal>();
                       if (self) engine::Object::DestroyImmediate(self->GetGameObject());
                   });
    if (Services::SignalBus)
        Services::SignalBus->Fire(Haptic::Signals::PlayHapticSignal(Haptic::HapticType::COLLAPSE));
}

void CubeObject::Reverse() {
    if (!IsDirection(_type)) return;
    // A slide still running would carry the piece off its new place.
    CompleteSlide();
    SetType(Opposite(_type));
    if (_shapeType != CubeShapeType::CUBE_1x2 || Position.size() < 2) return;
    const Cell before = Position[0];
    std::swap(Position[0], Position[1]);
    voxelData.x = Position[0].x;
    voxelData.y = Position[0].y;
    voxelData.z = Position[0].z;
    glm::vec3 place;
    if (dimension.width > 0 && dimension.height > 0 && dimension.depth > 0) {
        const glm::vec3 size(dimension.width, dimension.height, dimension.depth);
        place = cubeDistance * (glm::vec3(Position[0]) - (size - 1.0f) * 0.5f);
    } else {
        engine::Log::Warning("A 1x2 piece flipped without its level size; moved by its cells instead");
        place = GetTransform()->LocalPosition() + cubeDistance * glm::vec3(Position[0] - before);
    }
    GetTransform()->SetLocalPosition(place);
}

void CubeObject::StartShakingOnHint() {
    if (ShakeHintLocked.IsActive()) ShakeHintLocked.Kill(true);
    ShakeHintLocked = {};
    if (ShakeTween.IsActive()) ShakeTween.Kill(true);
    ShakeTween = {};
    ShakeHintLocked =
        engine::Tween::ShakePosition(MotionTransform(), 0.3f, glm::vec3(0.0625f), 10, 90.0f, true)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUpdate(true);
}

void CubeObject::StopShakingOnHint() {
    if (!ShakeHintLocked.IsActive()) return;
    ShakeHintLocked.Kill(false);
    ShakeHintLocked = {};
    if (ShakeTween.IsActive()) ShakeTween.Kill(true);
    ShakeTween = {};
    // The shake moves only the offset; the piece itself never left its place.
    if (Motion) Motion->SetLocalPosition(glm::vec3(0.0f));
}

void CubeObject::OnPointerClick(const engine::PointerEventData&) {
    if (locked || tutorLocked || killed) return;
    if (Services::SignalBus)
        Services::SignalBus->Fire(::Cube::Signals::CubeSelectedSignal(engine::Ref<CubeObject>(this)));
}

void CubeObject::OnThemeChanged(const ::Cube::Signals::DarkThemeChangeSignal* signal) {
    if (!signal || !renderer) return;
    renderer->SetMaterial(signal->DarkTheme() ? darkThemeMaterial : signal->Material());
}

void CubeObject::SetupDarkMaterial() {
    if (renderer) renderer->SetMaterial(darkThemeMaterial);
}

void CubeObject::SetupMaterial(std::shared_ptr<engine::Material> material) {
    if (renderer) renderer->SetMaterial(std::move(material));
}

}  // namespace CoreGame::Cube
