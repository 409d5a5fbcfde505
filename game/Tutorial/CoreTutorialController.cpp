/*
 * The tap and hint lessons share the `cubes` list, the CubeSelectedSignal subscription, the
 * rotation lock and the click lock. SetupTutorial comes first: it hides both lesson parts and,
 * below level 6, builds the hint lesson's state machine, which trigger signals and piece taps then
 * drive. ShowTutor_1 starts the tap lesson, in which PointAtNext frees the front piece after each
 * tap until the list is empty and EndTapLesson hands over to the drag lesson. Both locks have to
 * be released on the way out, in EndTapLesson or ExitRemoveCube.
 */
#include "game/Tutorial/CoreTutorialController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Cube/CubesContainer.h"
#include "game/CoreGame/Cube/ToysRotator.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Tutorial/TutorialCubes.h"
#include "game/Tutorial/TutorialDragSurface.h"
#include "game/Tutorial/TutorialFinger.h"

namespace Tutorial {

using Cube::Signals::CubeSelectedSignal;
using Signals::TutorialEndedSignal;
using Signals::TutorialLockRotationSignal;
using Signals::TutorialPartTwoCompleteSignal;
using Signals::TutorialStartedSignal;
using Signals::TutorialTriggerSignal;
using State = CoreTutorialState;
using Trigger = CoreTutorialTrigger;

CoreTutorialController::CoreTutorialController() = default;
CoreTutorialController::~CoreTutorialController() = default;

void CoreTutorialController::Awake() {
    GameMeta = Services::GameMeta;
    GameDataModel = Services::GameDataModel.get();
    SignalBus = Services::SignalBus.get();
}

void CoreTutorialController::OnDestroy() {
    subscriptions.Clear();
}

void CoreTutorialController::SetupTutorial() {
    TutorialBase::SetupTutorial();
    Unlock();
    if (Tutorial_1) Tutorial_1->GetGameObject()->SetActive(false);
    if (Tutorial_2) Tutorial_2->GetGameObject()->SetActive(false);
    // At level 6 or later neither the machine nor its trigger subscription is made, so code that
    // uses the machine has to test it for null.
    if (!GameDataModel || GameDataModel->level >= 6) return;
    SetupTutorialHint();
    subscriptions.Add<TutorialTriggerSignal<Trigger>>(&CoreTutorialController::OnTutorialTriggerSignal);
}

void CoreTutorialController::SetupCubesContainer(Cube::CubesContainer* cubesContainer) {
    CubesContainer = cubesContainer;
}

// An exact match, although SetupTutorial admits lower levels: a scene set up at level 3 stays in
// WAIT when LevelStarted arrives at levels 3 and 4, and moves on at 5.
bool CoreTutorialController::CanStartHintTutorial() const {
    return GameDataModel && GameDataModel->level == 5;
}

void CoreTutorialController::SetupTutorialHint() {
    // The button is locked here and unlocked by EnterHighlightHint, when the lesson is ready to
    // teach it.
    if (HintButton) HintButton->LockButton();
    auto machine = std::make_unique<CoreTutorialStateMachine>(State::WAIT);
    machine->OnUnhandledTrigger([this](State state, Trigger trigger, const std::vector<std::string>& unmet) {
        UnhandledTriggerAction(state, trigger, unmet);
    });
    // The machine is the controller's own and dies with it, so its actions may hold `this`.
    machine->Configure(State::WAIT)
        .PermitIf(
            Trigger::LevelStarted, State::HIGHLIGHT_HINT, [this] { return CanStartHintTutorial(); },
            "CanStartHintTutorial");
    machine->Configure(State::HIGHLIGHT_HINT)
        .Permit(Trigger::HintSelected, State::HIGHLIGHT_CUBE)
        .OnEntry([this] { EnterHighlightHint(); })
        .OnExit([this] { ExitHighlightHint(); });
    // ClickCube is permitted in two states in a row: the first tap leads to REMOVE_CUBE, the
    // second to COMPLETE. The tap subscription made on entry here must therefore last until
    // REMOVE_CUBE is left, or the second tap would go unheard.
    machine->Configure(State::HIGHLIGHT_CUBE).Permit(Trigger::ClickCube, State::REMOVE_CUBE).OnEntry([this] {
        EnterHighlightCube();
    });
    machine->Configure(State::REMOVE_CUBE).Permit(Trigger::ClickCube, State::COMPLETE).OnExit([this] {
        ExitRemoveCube();
    });
    machine->Configure(State::COMPLETE).OnEntry([this] { EnterComplete(); });
    CoreTutorialHintStateMachine = std::move(machine);
}

// Without a machine the answer is WAIT, the same as for a hint lesson that has not begun.
CoreTutorialState CoreTutorialController::CurrentState() const {
    return CoreTutorialHintStateMachine ? CoreTutorialHintStateMachine->State() : State::WAIT;
}

void CoreTutorialController::UnhandledTriggerAction(CoreTutorialState state, CoreTutorialTrigger trigger,
                                                    const std::vector<std::string>&) {
    engine::Log::Info(std::string("UnhandledTriggerAction State: ") + ToString(state) +
                      ", Trigger: " + ToString(trigger));
}

void CoreTutorialController::OnTutorialTriggerSignal(const TutorialTriggerSignal<Trigger>* signal) {
    if (signal && CoreTutorialHintStateMachine) CoreTutorialHintStateMachine->Fire(signal->Trigger);
}

// Takes no signal, so which piece was tapped plays no part; the selection itself counts as the
// click.
void CoreTutorialController::OnCubeHintClicked() {
    if (CoreTutorialHintStateMachine) CoreTutorialHintStateMachine->Fire(Trigger::ClickCube);
}

void CoreTutorialController::SetHintButtonInteractable(bool value) {
    if (!HintButton) return;
    if (auto* button = HintButton->GetComponent<engine::ui::Button>()) button->SetInteractable(value);
}

void CoreTutorialController::EnterHighlightHint() {
    // The count is replaced, not added to: with a start value of 3, a player holding 7 hints goes
    // on with 3.
    if (GameDataModel && GameMeta) GameDataModel->SetHints(GameMeta->StartHintsValue);
    if (!HintButton) {
        engine::Log::Error("CoreTutorialController: no hint button to teach; the screen stays free");
        return;
    }
    HintButton->UnlockButton();
    Lock(0.0f);  // an invisible fade that takes every press but the button's
    // Lifts the button above the fade that Lock has just put up; left below it, the button would
    // lose its press as well.
    BringToFront(HintButton->GetGameObject());
    ShowArrow(HintButton->GetGameObject(), ArrowType::Left);
}

void CoreTutorialController::ExitHighlightHint() {
    HideArrow();
    if (HintButton) BringToBack(HintButton->GetGameObject());
    Unlock();
    // The armed hint can not be taken back.
    SetHintButtonInteractable(false);
}

void CoreTutorialController::EnterHighlightCube() {
    GetGameObject()->SetActive(true);
    subscriptions.Add<CubeSelectedSignal>(&CoreTutorialController::OnCubeHintClicked);
    // Sent before the list is checked, so rotation is locked even when there is no piece to point
    // at; ExitRemoveCube releases it in either case.
    if (SignalBus) SignalBus->Fire(TutorialLockRotationSignal(true));
    cubes = ListedCubes();
    if (cubes.empty()) return;  // no lesson piece: every piece stays free and no finger shows
    if (CubesContainer) CubesContainer->TutorLockClick();
    if (Tutorial_1) Tutorial_1->GetGameObject()->SetActive(true);
    PointAtNext();
}

// Runs on the second tap. Dropping the subscription matters because COMPLETE permits no trigger,
// so later taps would only reach the machine as unhandled ones.
void CoreTutorialController::ExitRemoveCube() {
    subscriptions.Remove<CubeSelectedSignal>();
    if (SignalBus) SignalBus->Fire(TutorialLockRotationSignal(false));
    if (CubesContainer) CubesContainer->TutorUnlockClick();
    if (Tutorial_1) Tutorial_1->GetGameObject()->SetActive(false);
}

void CoreTutorialController::EnterComplete() {
    SetHintButtonInteractable(true);
}

// Keeps the listed order, which is the order of the lesson, and skips handles whose piece is gone.
// A null container, or one without a TutorialCubes component, gives the same empty result as an
// empty list.
std::vector<engine::Ref<CoreGame::Cube::CubeObject>> CoreTutorialController::ListedCubes() const {
    auto* listed = CubesContainer ? CubesContainer->GetComponent<TutorialCubes>() : nullptr;
    std::vector<engine::Ref<CubeObject>> out;
    if (listed)
        for (const auto& cube : listed->Cubes)
            if (cube) out.push_back(cube);
    if (out.empty())
        engine::Log::Warning("CoreTutorialController: the shape container lists no lesson pieces; no finger");
    return out;
}

// Dead handles go first, since a piece may have been destroyed since the last step and front()
// must be a live one. Only that front piece is freed; the later ones stay held until their turn.
bool CoreTutorialController::PointAtNext() {
    std::erase_if(cubes, [](const engine::Ref<CubeObject>& c) { return !c; });
    if (cubes.empty()) return false;
    cubes.front()->SetTutorLocked(false);
    if (Tutorial_1) Tutorial_1->PlaceIndicator(cubes.front().Get());
    return true;
}

void CoreTutorialController::ShowTutor_1(Cube::CubesContainer* cubesContainer) {
    subscriptions.Add<CubeSelectedSignal>(&CoreTutorialController::OnCubeClicked);
    CubesContainer = cubesContainer;
    if (!SignalBus) return;
    SignalBus->Fire(TutorialStartedSignal(1));
    SignalBus->Fire(TutorialLockRotationSignal(true));
    if (Tutorial_1) Tutorial_1->GetGameObject()->SetActive(true);
    // The lock has to come before PointAtNext, which frees the first piece again; the other way
    // round that piece would be held back too.
    if (CubesContainer) CubesContainer->TutorLockClick();
    cubes = ListedCubes();
    // Nothing to point at: straight on to the drag lesson.
    if (!PointAtNext()) EndTapLesson();
}

void CoreTutorialController::OnCubeClicked(const CubeSelectedSignal* signal) {
    const CubeObject* tapped = signal ? signal->cube().Get() : nullptr;
    // With three listed pieces, tapping the first leaves two and the second is freed and pointed
    // at; after the third the list is empty and the lesson ends. A null signal removes just the
    // dead handles, and a tap on an unlisted piece leaves the same front piece pointed at.
    std::erase_if(cubes, [tapped](const engine::Ref<CubeObject>& c) { return !c || c.Get() == tapped; });
    if (PointAtNext()) return;
    EndTapLesson();
}

// Reached after the last listed piece, or straight from ShowTutor_1 when there was none. Part one
// is reported ended and its locks are released before part two is announced, so listeners get the
// two lessons in order and the drag starts with rotation allowed.
void CoreTutorialController::EndTapLesson() {
    engine::Log::Debug("lesson: the tap lesson is done; the drag lesson starts");
    subscriptions.Remove<CubeSelectedSignal>();
    SignalBus->Fire(TutorialEndedSignal(1));
    SignalBus->Fire(TutorialLockRotationSignal(false));
    if (Tutorial_1) Tutorial_1->GetGameObject()->SetActive(false);
    if (CubesContainer) CubesContainer->TutorUnlockClick();
    SignalBus->Fire(TutorialStartedSignal(2));
    if (Tutorial_2) {
        Tutorial_2->GetGameObject()->SetActive(true);
        // The drag part gets the container's current rotator on each start, because a restart can
        // have replaced the one it held.
        Tutorial_2->_rotator = CubesContainer ? CubesContainer->GetComponent<Cube::ToysRotator>() : nullptr;
        Tutorial_2->_sphere = CubesContainer;
    }
    subscriptions.Add<TutorialPartTwoCompleteSignal>(&CoreTutorialController::OnPartTwoComplete);
}

void CoreTutorialController::OnPartTwoComplete() {
    engine::Log::Debug("lesson: the drag lesson is done");
    if (Tutorial_2) Tutorial_2->GetGameObject()->SetActive(false);
    SignalBus->Fire(TutorialEndedSignal(2));
}

}  // namespace Tutorial
