#pragma once
// The room scene's lesson of a first colouring: it dims the screen and lifts, in turn, the named edit
// point, the first child of the panel's last colour sample and Apply, each with the arrow; Apply stores the
// lesson as done. It runs at every start of the scene until then.

#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/StateMachine.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreRoom/Tutorial/RoomTutorialTrigger.h"
#include "game/Tutorial/Signals/TutorialSignals.h"
#include "game/Tutorial/TutorialBase.h"

namespace DataModel {
class RoomsDataModel;
}
namespace engine {
class Transform;
}

namespace Room::Tutorial {

class RoomTutorialController final : public ::Tutorial::TutorialBase {
  public:
    enum class RoomTutorialState : int {
        StartUp = 0,
        STEP_1 = 1,
        WAIT_STEP_2 = 2,
        STEP_2 = 3,
        WAIT_STEP_3 = 4,
        STEP_3 = 5,
        WAIT_STEP_4 = 6,
        STEP_4 = 7,
        WAIT_STEP_5 = 8,
        STEP_5 = 9,
        WAIT_STEP_6 = 10,
        STEP_6 = 11,
        STEP_7 = 12,
        WAIT_STEP_8 = 13,
        STEP_8 = 14,
        COMPLETE = 15
    };
    using Machine = engine::StateMachine<RoomTutorialState, RoomTutorialTrigger>;

    RoomTutorialController();
    ~RoomTutorialController() override;

    // Scene data.
    engine::Ref<engine::Transform> PointsContainer;
    engine::Ref<engine::Transform> ColorsContainer;
    engine::Ref<engine::Transform> ApplyButton;
    std::string PointName;

    engine::Ref<engine::Transform> TempObject;  // what the running step has lifted
    std::unique_ptr<Machine> RoomTutorialStateMachine;
    std::unique_ptr<Machine> RoomTutorialHomeStateMachine;  // nothing creates it

    // Called by the room scene controller on its first frame.
    void SetupTutorial() override;
    void SetupStateMachinePart1();
    void OnTutorialTriggerSignal(
        const ::Tutorial::Signals::TutorialTriggerSignal<RoomTutorialTrigger>* signal);
    void UnhandledTriggerAction(RoomTutorialState state, RoomTutorialTrigger trigger,
                                const std::vector<std::string>& unmetGuards);
    bool IsFirsStartUpGuard() const;
    bool IsSecondPartGuard() const;

    RoomTutorialState CurrentState() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Each step lifts its target above the fade and points at it from the left.
    void LiftAndPoint(engine::GameObject* object);
    void OnStep1Enter();
    void OnStep1Exit();
    void OnStep2Enter();
    void OnWaitStep3Enter();
    void OnWaitStep3Exit();
    void OnStep3Enter();
    void ReturnTempObject();
    // The edit point named PointName (the last of that name), else the first point, with a warning.
    engine::Transform* FindPoint() const;

    DataModel::RoomsDataModel* RoomsDataModel = nullptr;
    ::SignalBus::Subscriptions<RoomTutorialController> subscriptions{this};
};

const char* ToString(RoomTutorialController::RoomTutorialState state);
const char* ToString(RoomTutorialTrigger trigger);

}  // namespace Room::Tutorial
