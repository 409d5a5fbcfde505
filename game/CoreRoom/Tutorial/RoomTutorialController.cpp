/*
 * Runs the first-colouring lesson as a state machine driven by trigger signals. Awake fetches the
 * services, then SetupTutorial builds the machine and subscribes, but only while the stored
 * tutorial phase is negative. Each signal is fired into the machine, whose entry and exit actions
 * dim the screen, lift a target and move the arrow. TempObject carries the lifted target from a
 * step's entry to its exit, while the dim set in STEP_1 lasts across steps until WAIT_STEP_3 ends.
 * STEP_3 stores phase 1, which keeps the lesson from being built again.
 */
#include "game/CoreRoom/Tutorial/RoomTutorialController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Boot/Services.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"

namespace Room::Tutorial {

using State = RoomTutorialController::RoomTutorialState;
using Trigger = RoomTutorialTrigger;
using TriggerSignal = ::Tutorial::Signals::TutorialTriggerSignal<RoomTutorialTrigger>;

const char* ToString(RoomTutorialController::RoomTutorialState state) {
    // Indexed by the enum's numeric value, so the order must match the header: WAIT_STEP_3 is 4
    // and names[4] is "WAIT_STEP_3". A new state needs its name at the same position.
    static const char* const names[] = {"StartUp",     "STEP_1",      "WAIT_STEP_2", "STEP_2",
                                        "WAIT_STEP_3", "STEP_3",      "WAIT_STEP_4", "STEP_4",
                                        "WAIT_STEP_5", "STEP_5",      "WAIT_STEP_6", "STEP_6",
                                        "STEP_7",      "WAIT_STEP_8", "STEP_8",      "COMPLETE"};
    const int i = static_cast<int>(state);
    // The bound is the length of the table and must grow with it; a value outside it prints "?"
    // instead of reading past the array.
    return i >= 0 && i < 16 ? names[i] : "?";
}

const char* ToString(RoomTutorialTrigger trigger) {
    switch (trigger) {
        case Trigger::RoomStarted:
            return "RoomStarted";
        case Trigger::ObjectEditPointSelected:
            return "ObjectEditPointSelected";
        case Trigger::ColorPanelShowed:
            return "ColorPanelShowed";
        case Trigger::ColorSelected:
            return "ColorSelected";
        case Trigger::ObjectColorized:
            return "ObjectColorized";
        case Trigger::PlayCore:
            return "PlayCore";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an int.
    return "?";
}

RoomTutorialController::RoomTutorialController() = default;
RoomTutorialController::~RoomTutorialController() = default;

void RoomTutorialController::Awake() {
    // A borrowed pointer that stays null if the service is absent, which is why later uses test it
    // first.
    RoomsDataModel = Services::RoomsDataModel.get();
    SignalBus = Services::SignalBus.get();
}

void RoomTutorialController::OnDestroy() {
    subscriptions.Clear();
}

bool RoomTutorialController::IsFirsStartUpGuard() const {
    // Negative means no lesson has been stored yet; OnStep3Enter writes 1 and closes this guard. A
    // missing model also counts as closed.
    return RoomsDataModel && RoomsDataModel->GetTutorialPhase() < 0;
}

bool RoomTutorialController::IsSecondPartGuard() const {
    return RoomsDataModel && RoomsDataModel->GetTutorialPhase() == 2;
}

void RoomTutorialController::SetupTutorial() {
    TutorialBase::SetupTutorial();
    // Awake must have run, since a null model ends the setup here. With phase 0 or above neither
    // machine nor subscription exists, and CurrentState reports StartUp.
    if (!RoomsDataModel || RoomsDataModel->GetTutorialPhase() >= 0) return;
    SetupStateMachinePart1();
    // Subscribed after the machine is built, so the first signal already finds it.
    subscriptions.Add<TriggerSignal>(&RoomTutorialController::OnTutorialTriggerSignal);
}

// Taken in order, RoomStarted, ObjectEditPointSelected, ColorPanelShowed, ColorSelected,
// ObjectColorized and PlayCore lead from StartUp to WAIT_STEP_4, where this machine has no further
// transition. A trigger the current state does not permit goes to UnhandledTriggerAction.
void RoomTutorialController::SetupStateMachinePart1() {
    auto machine = std::make_unique<Machine>(State::StartUp);
    machine->OnUnhandledTrigger([this](State state, Trigger trigger, const std::vector<std::string>& unmet) {
        UnhandledTriggerAction(state, trigger, unmet);
    });
    // The machine is the controller's own and dies with it, so its actions may hold `this`.
    machine->Configure(State::StartUp)
        .PermitIf(
            Trigger::RoomStarted, State::STEP_1, [this] { return IsFirsStartUpGuard(); },
            "IsFirsStartUpGuard");
    machine->Configure(State::STEP_1)
        .Permit(Trigger::ObjectEditPointSelected, State::WAIT_STEP_2)
        .OnEntry([this] { OnStep1Enter(); })
        .OnExit([this] { OnStep1Exit(); });
    // Nothing is lifted in this state: the arrow stays hidden until the panel has finished sliding
    // in and its samples can be pointed at.
    machine->Configure(State::WAIT_STEP_2).Permit(Trigger::ColorPanelShowed, State::STEP_2);
    machine->Configure(State::STEP_2)
        .Permit(Trigger::ColorSelected, State::WAIT_STEP_3)
        .OnEntry([this] { OnStep2Enter(); })
        .OnExit([this] {
            // The sample goes back but the dim stays, because the next state lifts Apply above the
            // same fade.
            ReturnTempObject();
            HideArrow();
        });
    machine->Configure(State::WAIT_STEP_3)
        .Permit(Trigger::ObjectColorized, State::STEP_3)
        .OnEntry([this] { OnWaitStep3Enter(); })
        .OnExit([this] { OnWaitStep3Exit(); });
    machine->Configure(State::STEP_3).Permit(Trigger::PlayCore, State::WAIT_STEP_4).OnEntry([this] {
        OnStep3Enter();
    });
    // Installed only once fully configured. A second call would replace a running machine and
    // begin again at StartUp.
    RoomTutorialStateMachine = std::move(machine);
}

RoomTutorialController::RoomTutorialState RoomTutorialController::CurrentState() const {
    return RoomTutorialStateMachine ? RoomTutorialStateMachine->State() : State::StartUp;
}

void RoomTutorialController::OnTutorialTriggerSignal(const TriggerSignal* signal) {
    if (!signal) return;
    if (RoomTutorialStateMachine) RoomTutorialStateMachine->Fire(signal->Trigger);
    if (RoomTutorialHomeStateMachine) RoomTutorialHomeStateMachine->Fire(signal->Trigger);
}

void RoomTutorialController::UnhandledTriggerAction(RoomTutorialState state, RoomTutorialTrigger trigger,
                                                    const std::vector<std::string>&) {
    // Only logs, so an out-of-order event leaves the lesson where it is: choosing another colour
    // in WAIT_STEP_3 fires ColorSelected again, which that state does not permit.
    engine::Log::Info(std::string("UnhandledTriggerAction State: ") + ToString(state) +
                      ", Trigger: " + ToString(trigger));
}

engine::Transform* RoomTutorialController::FindPoint() const {
    if (!PointsContainer) return nullptr;
    engine::Transform* named = nullptr;
    engine::Transform* first = nullptr;
    for (engine::Transform* child : PointsContainer->Children()) {
        // Keeps overwriting, so the last match wins, and an inactive point can match too. The
        // fallback below takes active points only: for A (inactive), B and C, an unknown name
        // gives B.
        if (child->GetGameObject()->GetName() == PointName) named = child;
        if (!first && child->GetGameObject()->ActiveSelf()) first = child;
    }
    if (named) return named;
    if (first)
        engine::Log::Warning("RoomTutorialController: no edit point is named \"" + PointName +
                             "\"; the lesson shows the first point, " + first->GetGameObject()->GetName());
    return first;
}

void RoomTutorialController::OnStep1Enter() {
    engine::Log::Info("OnStep1Enter");
    // A finished room hides its points: lifting one would show it over a dim with nothing to colour.
    if (RoomsDataModel && RoomsDataModel->IsCurrentRoomComplete()) {
        engine::Log::Warning(
            "RoomTutorialController: the room is finished; the lesson waits for another room");
        return;
    }
    TempObject = FindPoint();
    // Without a point to lift, a dim would take every press and leave the player stuck.
    if (!TempObject) {
        engine::Log::Warning("RoomTutorialController: the room has no edit points; the lesson waits");
        // The machine stays in STEP_1 without a dim and with TempObject null, which
        // ReturnTempObject accepts on exit.
        return;
    }
    // The lesson's only Lock; OnWaitStep3Exit releases it, so the exits in between must not
    // unlock.
    Lock(0.4f);
    LiftAndPoint(TempObject->GetGameObject());
}

void RoomTutorialController::ReturnTempObject() {
    // Only an object that is still lifted is put back. Clearing the reference afterwards makes a
    // second call do nothing.
    if (TempObject && IsLifted(TempObject->GetGameObject())) BringToBack(TempObject->GetGameObject());
    TempObject = nullptr;
}

void RoomTutorialController::OnStep1Exit() {
    engine::Log::Info("OnStep1Exit");
    ReturnTempObject();
    HideArrow();
}

void RoomTutorialController::LiftAndPoint(engine::GameObject* object) {
    BringToFront(object);
    ShowArrow(object, ::Tutorial::ArrowType::Left);
}

void RoomTutorialController::OnStep2Enter() {
    // Cleared first, so the null test below tells whether this entry found a sample.
    TempObject = nullptr;
    // Walks from the last child: three children give i = 2, 1, 0, and an empty container skips the
    // loop before the unsigned index could be used.
    if (ColorsContainer)
        for (std::size_t i = ColorsContainer->ChildCount(); i-- > 0;) {
            engine::Transform* sample = ColorsContainer->GetChild(i);
            if (!sample->GetGameObject()->ActiveSelf()) continue;
            // The sample's first child is lifted, not the sample itself. The search ends at the
            // last active sample even if it has no child, which leads to the warning.
            if (sample->ChildCount() > 0) TempObject = sample->GetChild(0);
            break;
        }
    if (!TempObject) {
        engine::Log::Warning("RoomTutorialController: the colour panel shows no sample to point at");
        return;
    }
    LiftAndPoint(TempObject->GetGameObject());
}

void RoomTutorialController::OnWaitStep3Enter() {
    engine::Log::Info("OnEntry::RoomTutorialState.WAIT_STEP_3");
    if (!ApplyButton) {
        engine::Log::Warning("RoomTutorialController: there is no Apply button to point at");
        return;
    }
    LiftAndPoint(ApplyButton->GetGameObject());
}

void RoomTutorialController::OnWaitStep3Exit() {
    // Apply is lifted without going through TempObject, so it needs its own return here.
    if (ApplyButton && IsLifted(ApplyButton->GetGameObject())) BringToBack(ApplyButton->GetGameObject());
    HideArrow();
    Unlock();
}

void RoomTutorialController::OnStep3Enter() {
    engine::Log::Info("OnEntry::RoomTutorialState.STEP_3");
    // With phase 1 stored, SetupTutorial returns early the next time it runs.
    if (RoomsDataModel) RoomsDataModel->SetTutorialPhase(1);
}

}  // namespace Room::Tutorial
