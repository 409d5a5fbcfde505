#pragma once
// The puzzle scene's lessons. Level 1, at every set-up: the tap lesson (the listed pieces in order, the
// others held back, turning forbidden), then the drag lesson (one drag on a screen-wide surface). Level 5,
// once per run of the scene that starts at level 5 or lower: the hint lesson, a state machine (press the
// hint button, tap the pointed piece so it turns round, tap it again so it leaves).
//
// Pieces, the container and the rotator are held by weak handles: a restart mid-lesson replaces them, and
// the lesson then finds nothing where they were.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"
#include "game/Tutorial/CoreTutorialMachine.h"
#include "game/Tutorial/Signals/TutorialSignals.h"
#include "game/Tutorial/TutorialBase.h"

class GameMeta;
namespace DataModel {
class GameDataModel;
}
namespace CoreGame::Cube {
class CubeObject;
}
namespace Cube {
class CubesContainer;
}
namespace Cube::Signals {
class CubeSelectedSignal;
}
namespace Quillo {
class HintButton;
}

namespace Tutorial {

class TutorialPart1;
class TutorialPart2;

class CoreTutorialController final : public TutorialBase {
  public:
    using CubeObject = CoreGame::Cube::CubeObject;

    CoreTutorialController();
    ~CoreTutorialController() override;

    std::vector<engine::Ref<CubeObject>> cubes;  // the pieces the lesson still points at, first = next
    engine::Ref<Cube::CubesContainer> CubesContainer;
    // Scene data.
    engine::Ref<TutorialPart1> Tutorial_1;
    engine::Ref<TutorialPart2> Tutorial_2;
    engine::Ref<Quillo::HintButton> HintButton;
    // Absent when the scene started at level 6 or later.
    std::unique_ptr<CoreTutorialStateMachine> CoreTutorialHintStateMachine;

    // Once, when the scene's first level set-up is about to start.
    void SetupTutorial() override;
    void SetupCubesContainer(Cube::CubesContainer* cubesContainer);
    // The tap lesson, on level 1's freshly placed pieces.
    void ShowTutor_1(Cube::CubesContainer* cubesContainer);

    void OnTutorialTriggerSignal(const Signals::TutorialTriggerSignal<CoreTutorialTrigger>* signal);
    void OnCubeClicked(const ::Cube::Signals::CubeSelectedSignal* signal);
    void OnCubeHintClicked();
    void OnPartTwoComplete();

    bool CanStartHintTutorial() const;
    void UnhandledTriggerAction(CoreTutorialState state, CoreTutorialTrigger trigger,
                                const std::vector<std::string>& unmetGuards);
    void SetupTutorialHint();

    CoreTutorialState CurrentState() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The hint lesson's actions.
    void EnterHighlightHint();
    void ExitHighlightHint();
    void EnterHighlightCube();
    void ExitRemoveCube();
    void EnterComplete();

    // The container's listed pieces (empty, with a warning, when it lists none).
    std::vector<engine::Ref<CubeObject>> ListedCubes() const;
    // The next listed piece that still exists, freed and pointed at; false when none is left.
    bool PointAtNext();
    void EndTapLesson();
    void SetHintButtonInteractable(bool value);

    std::shared_ptr<const ::GameMeta> GameMeta;
    DataModel::GameDataModel* GameDataModel = nullptr;
    ::SignalBus::Subscriptions<CoreTutorialController> subscriptions{this};
};

}  // namespace Tutorial
