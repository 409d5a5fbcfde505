#pragma once
// One piece of the puzzle shape: a single cube or a two-cell brick. The controller gives it its cells,
// shape and direction and runs the move rule; the piece owns its look and its motions.
//
// Object tree of a piece (the prepared objects in game/Scenes/CubePrefabs build it):
//   root      CubeObject, BoxCollider over its cells; slides and the fly-out move this transform
//   Motion    punches and the hint shake move this child around (0, 0, 0)
//   CubeView  the model and the arrow faces; only it is turned by the direction
// Keeping the two kinds of motion on different transforms means a punch or a shake can never leave the
// piece off its cell: the root only ever comes to rest on a cell, and the offsets end at zero. A piece
// built without Motion shakes its root instead, and the end of the shake puts the root back.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectPool.h"
#include "engine/tween/TweenHandle.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeTypes.h"
#include "game/CoreGame/Cube/PiecePlacement.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace Cube::Signals {
class DarkThemeChangeSignal;
}

namespace CoreGame::Cube {

// The view rotation (Euler degrees) that shows a direction.
struct CubeDirectionSettings {
    CubeDirectionType DirectionType = CubeDirectionType::TOP;
    glm::vec3 Rotation{0.0f};
};

class CubeObject : public engine::Component, public engine::IPointerClickHandler {
  public:
    CubeObject();
    ~CubeObject() override;

    // Scene data.
    engine::Ref<engine::Transform> CubeView;  // turned by direction
    engine::Ref<engine::Transform> Motion;    // punch and shake offsets; the root itself when unset
    engine::Ref<engine::Renderer> renderer;
    std::shared_ptr<engine::Material> darkThemeMaterial;
    engine::pool::Vector<CubeDirectionSettings> DirectionsSettings;
    float FlyDistance = 5.0f;
    float KillDuration = 1.0f;
    float MovePerCellDuration = 1.0f;

    // Set by the controller.
    DataModel::LevelShapeDataVoxel voxelData;      // the leading cell's record; x, y, z follow Position[0]
    DataModel::LevelShapeDataDimension dimension;  // the level's enlarged size
    std::vector<Cell> Position;                    // the cells it covers, leading cell first

    static constexpr float cubeDistance = CubeSpacing;

    CubeDirectionType Type() const { return _type; }
    void SetType(CubeDirectionType value);
    CubeShapeType ShapeType() const { return _shapeType; }
    void SetShapeType(CubeShapeType value);
    // Both at once: the view is turned once, for the pair.
    void SetShapeAndType(CubeShapeType shape, CubeDirectionType type);
    bool Killed() const { return killed; }
    void SetKilled(bool value) { killed = value; }
    bool Locked() const { return locked; }
    void SetLocked(bool value) { locked = value; }
    bool TutorLocked() const { return tutorLocked; }
    void SetTutorLocked(bool value) { tutorLocked = value; }
    const CubeDirectionSettings* CurrentDirectionSettings() const {
        return hasCurrentSettings ? &currentDirectionSettings : nullptr;
    }

    // The cells the move rule scans ahead from: the leading cell, or both cells of a 2x1 brick.
    std::vector<Cell> FrontPosition() const;
    // Slides up to the blocker at `cubePosition` when there is room (true), else punches (false).
    bool MoveCube(Cell cubePosition, float spacing);
    // The blocked punch along `direction`, starting after `delay` seconds.
    void ShakeCube(CubeDirectionType direction, float delay);
    // Flies out along the arrow, then reports CubeKilledSignal and destroys itself.
    void Kill();
    // The reverse hint: the arrow turns around (a 1x2 brick also swaps its cells).
    void Reverse();
    void StartShakingOnHint();
    void StopShakingOnHint();

    void UpdateType();
    void UpdateDirection(const CubeDirectionSettings& settings);

    void OnThemeChanged(const ::Cube::Signals::DarkThemeChangeSignal* signal);
    void SetupDarkMaterial();
    void SetupMaterial(std::shared_ptr<engine::Material> material);

    // Where the piece comes to rest: the end of a running slide, else where it stands.
    glm::vec3 RestingPosition() const;
    bool IsSliding() const { return slideTween.IsActive(); }
    bool IsHintShaking() const { return ShakeHintLocked.IsActive(); }
    bool IsPunching() const { return ShakeTween.IsActive(); }

    void OnPointerClick(const engine::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Transform* MotionTransform() const;
    void CompleteSlide();

    CubeDirectionType _type = CubeDirectionType::TOP;
    CubeShapeType _shapeType = CubeShapeType::CUBE_1x1;
    CubeDirectionSettings currentDirectionSettings;
    bool hasCurrentSettings = false;
    bool killed = false;
    bool locked = false;
    bool tutorLocked = false;

    engine::TweenHandle ShakeTween;       // the running blocked punch
    engine::TweenHandle ShakeHintLocked;  // the running hint shake
    engine::TweenHandle slideTween;       // the running slide
    engine::TweenHandle flyTween;         // the fly-out
    glm::vec3 slideTarget{0.0f};
    SignalBus::Subscriptions<CubeObject> subscriptions{this};
    // Where the hint shake returns the piece to; it moves the root only on a piece without `Motion`.
    glm::vec3 BeforeShakePosition{0.0f};
};

}  // namespace CoreGame::Cube
