/*
 * Counts stars and seconds for the running level and opens the pause popup. Setup begins a level
 * by resetting both counts and starting a repeating one-second tween; stars then arrive by signal.
 * Two flags, also set by signals, decide what a press on the pause button does.
 */
#include "game/CoreGame/TopBar/TopBar.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/Popups/Pause/PausePopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"
#include "game/Tutorial/Signals/TutorialSignals.h"

namespace Cube {

using Tutorial::Signals::TutorialEndedSignal;
using Tutorial::Signals::TutorialStartedSignal;

void TopBar::Awake() {
    SignalBus = Services::SignalBus.get();
    subscriptions.Add<Signals::ChangePauseSignal>(&TopBar::OnPauseChanged);
    subscriptions.Add<TutorialEndedSignal>(&TopBar::OnTutorialEnded);
    subscriptions.Add<TutorialStartedSignal>(&TopBar::OnTutorialStarted);
    subscriptions.Add<Signals::IncrementStarSignal>(&TopBar::AddStar);
}

void TopBar::OnDestroy() {
    subscriptions.Clear();
    // The tween's callback holds a plain pointer to this component, so it has to stop here.
    loop.Kill();
}

void TopBar::Setup() {
    // Without this a second Setup would leave two counters running, and allTime would grow by 2
    // each second.
    loop.Kill();
    stars = 0;
    allTime = 0;
    ShowStars();
    // Scaled time: the counter halts while the game is paused and goes on afterwards.
    loop = engine::Tween::DelayedCall(1.0f, [this] { OnTimer(); }).SetLoops(-1).SetTarget(this);
}

void TopBar::OnTimer() {
    ++allTime;
}

void TopBar::AddStar() {
    ++stars;
    ShowStars();
}

void TopBar::ShowStars() {
    if (CoinsText) CoinsText->SetText(std::to_string(stars));
}

void TopBar::OnPausePressed() {
    // Checked before the sound, so a press during the tutorial is silent.
    if (tutorialIsRunning) return;
    if (SignalBus) SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    if (paused) return;  // a popup is open: only the click
    auto* popups = Popups::PopupsManager::Instance.Get();
    if (!popups || !popups->Show<Popups::Pause::PausePopup>())
        engine::Log::Warning("[TopBar] The pause popup could not be opened");
}

void TopBar::OnPauseChanged(const Signals::ChangePauseSignal* signal) {
    // A signal fired without a record arrives as nullptr and leaves the flag as it was.
    if (signal) paused = signal->value();
}

void TopBar::OnTutorialStarted() {
    tutorialIsRunning = true;
}

void TopBar::OnTutorialEnded() {
    tutorialIsRunning = false;
}

}  // namespace Cube
