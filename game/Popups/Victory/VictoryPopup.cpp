/*
 * Drives the end of a won level, from paying the reward to leaving the scene. Show names the level
 * and fires the completion signal, and Setup, which must follow it, credits the base reward and
 * chooses the buttons by the raised level. A multiplier press goes through a rewarded video and
 * comes back in OnVideoSuccess or OnVideoFail, while Next and Home share GoOn and then Leave.
 * Coins enter the model in Setup and OnVideoSuccess; the counting labels and coin flights are
 * display. Delayed steps hold a Ref to the popup and test it, since the popup may be gone by then.
 */
#include "game/Popups/Victory/VictoryPopup.h"

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Helps/ThrowObjects.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/EmptyPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Victory/MultiplyContainer.h"
#include "game/Popups/Victory/VictoryRules.h"
#include "game/Scenes/PopupKit.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"
#include "game/Tutorial/CoreTutorialMachine.h"
#include "game/Tutorial/Signals/TutorialSignals.h"

namespace Popups {

namespace {

std::string Coins(int value) {
    return "$" + std::to_string(value);
}

// Enable decides whether a button shown can be pressed, while Activate below shows or hides its
// whole object. Both pass over a button the scene does not supply.
void Enable(const engine::Ref<engine::ui::Button>& button, bool value) {
    if (button) button->SetEnabled(value);
}

void Activate(const engine::Ref<engine::ui::Button>& button, bool value) {
    if (button) button->GetGameObject()->SetActive(value);
}

// An empty spinner means the manager opened none for this press, so nothing is hidden.
void CloseSpinner(const engine::Ref<EmptyPopup>& spinner) {
    auto* manager = Cube::Popups::PopupsManager::Instance.Get();
    if (manager && spinner) manager->Hide(spinner.Get());
}

}  // namespace

void VictoryPopup::Awake() {
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
    RoomsDataModel = Services::RoomsDataModel.get();
    AdsService = Services::AdsService.get();
    GameMeta = Services::GameMeta.get();
    // The ads service and the rooms model are not required here: without the first Setup makes no
    // offer, and without the second Next leads to the next level.
    if (!SignalBus || !GameDataModel || !GameMeta)
        engine::Log::Error("VictoryPopup: the boot services are missing; it can pay nothing");
}

void VictoryPopup::Show() {
    Popup::Show();
    // 0 means that no multiplier video has been paid, so GoOn counts just the base reward.
    multiplier = 0;
    if (!SignalBus || !GameDataModel || !GameMeta) return;
    // The level is still the one just won until LevelCompleteSignal raises it.
    const int won = GameDataModel->level;
    if (Title) Title->SetText("Level " + std::to_string(won));
    if (confetti1) confetti1->Play();
    if (confetti2) confetti2->Play();
    // Most wins have no token; an empty one sends no event.
    if (std::string token = Victory::LevelToken(won, Level5Token, Level15Token); !token.empty())
        SignalBus->Fire(TrackAdjustEventSignal(token));
    // Must come after the title and token, which need the won level, and before the home button
    // check, which needs the raised one.
    SignalBus->Fire<Cube::Signals::LevelCompleteSignal>();
    // With a start level of 5, the button appears as soon as the raised level is 5, so on the win
    // of the level before it.
    if (GoToHomeButton)
        GoToHomeButton->GetGameObject()->SetActive(GameDataModel->level >= GameMeta->HomeButtonStartLevel);
}

// Credits the base reward at once, so it is not lost if the player never presses a button. A
// negative star count pays 0.
void VictoryPopup::Setup(int stars) {
    if (!GameDataModel || !GameMeta) return;
    starsCount = std::max(stars, 0);
    game::SetKitText(StarsCountText.Get(), Coins(starsCount));
    // Read before AddCoins, so the label and the later count start from the old balance. With 100
    // in the bank and 30 stars, the label shows $100 although the reward is already credited, and
    // GoOn counts it up to $130.
    starsBankCount = GameDataModel->GetCoins();
    game::SetKitText(StarsBankCountText.Get(), Coins(starsBankCount));
    GameDataModel->AddCoins(starsCount);
    SetButtonsEnabled(true, true);

    const bool ready = AdsService && AdsService->HasRewardedVideo();
    // The level here is already the raised one, because Show has fired the completion signal. A
    // missing ads service counts as no video ready.
    const bool offer = Victory::OffersMultiplier(ready, GameDataModel->level, *GameMeta);
    // The big Next and the multiplier exclude each other. The small Next starts hidden in both
    // cases and joins an offer after 2 s.
    Activate(NextSecondButton, !offer);
    Activate(NextButton, false);
    Activate(MultiplyButton, offer);
    // Without an offer the band and its arrow would stand there with nothing to press.
    if (MultiplyContainer) MultiplyContainer->GetGameObject()->SetActive(offer);
    if (!offer) return;
    if (MultiplyContainer) MultiplyContainer->ResetArrow();
    engine::Ref<VictoryPopup> self(this);
    // The arrow rests in the middle for 0.2 s before it swings. The link ends the delay with the
    // popup.
    engine::Tween::DelayedCall(
        0.2f,
        [self] {
            if (self) self->StartMultiplyArrow();
        },
        true)
        .SetLink(this);
    engine::Tween::DelayedCall(
        2.0f,
        [self] {
            if (self) self->ShowSmallNextButton();
        },
        true)
        .SetLink(this);
}

void VictoryPopup::StartMultiplyArrow() {
    // A press within the first 0.2 s already stopped it; the swing does not start after that.
    if (MultiplyButton && !MultiplyButton->IsEnabled()) return;
    if (MultiplyContainer) MultiplyContainer->StartMultiplyArrow();
}

void VictoryPopup::ShowSmallNextButton() {
    Activate(NextButton, true);
}

// Both outcomes of the video end here: the offer and the small Next give way to the big Next.
void VictoryPopup::ShowBigNextButton() {
    Activate(NextButton, false);
    Activate(NextSecondButton, true);
    Activate(MultiplyButton, false);
}

// Disabling the button comes first, as StartMultiplyArrow reads that state to tell whether a press
// came before the swing. Stopping the arrow freezes CurrentMultiplier, which is read later, when
// the video has succeeded.
void VictoryPopup::OnMultiplyPressed() {
    // One press, one video: no second payout, nothing still running when Home leaves.
    Enable(MultiplyButton, false);
    if (MultiplyContainer) MultiplyContainer->OnMultiplyPressed();
    if (!SignalBus) return;
    // The press keeps the spinner it opened: a refused one (another is open) is none, and none is closed.
    engine::Ref<EmptyPopup> spinner;
    if (auto* manager = Cube::Popups::PopupsManager::Instance.Get())
        spinner = engine::Ref<EmptyPopup>(manager->Show<EmptyPopup>());
    engine::Ref<VictoryPopup> self(this);
    // Both callbacks close the spinner before they test the popup, so it does not stay open when
    // the popup is gone.
    SignalBus->Fire(Ads::ShowRewardedAdsSignal(Ads::VideoAds::RewardedAdsAction(
        Ads::RewardedAdsPlacement::multiply_stars,
        [self, spinner] {
            CloseSpinner(spinner);
            if (self) self->OnVideoSuccess();
        },
        [self, spinner] {
            CloseSpinner(spinner);
            if (self) self->OnVideoFail();
        })));
}

// Setup has paid the base, so just the difference is added here. With 20 stars at x3 the whole
// reward is 60 and the extra is 40.
void VictoryPopup::OnVideoSuccess() {
    if (!GameDataModel) return;
    // A press before the arrow stood over a zone leaves 0: pay the base, never less.
    multiplier = std::max(MultiplyContainer ? MultiplyContainer->CurrentMultiplier : 1, 1);
    GameDataModel->AddCoins(Victory::ExtraCoins(starsCount, multiplier));
    // The flight is looked up on the popup's own object, apart from AllCoins. Without it the
    // duration is 0 and the done step runs straight away.
    auto* flight = GetGameObject()->GetComponent<Helps::ThrowObjects>();
    const float duration = flight ? flight->GetThrowDuration() : 0.0f;
    engine::Ref<VictoryPopup> self(this);
    engine::Ref<engine::ui::Text> reward = StarsCountText;
    // Counts the reward label from the base to the multiplied sum in the time of the flight; the
    // model already has the coins.
    engine::Tween::To<int>([from = starsCount] { return from; },
                           [reward](int v) { game::SetKitText(reward.Get(), Coins(v)); },
                           Victory::PaidReward(starsCount, multiplier), duration)
        .SetUpdate(true)
        .SetLink(this);
    // Runs when the coins have landed, by which time the popup may be gone, hence the test before
    // its members are used.
    auto done = [self] {
        if (!self) return;
        Enable(self->MultiplyButton, false);
        engine::Tween::DelayedCall(
            0.2f,
            [self] {
                if (self) self->ShowBigNextButton();
            },
            true)
            .SetLink(self.Get());
    };
    if (flight)
        flight->Throw(done);
    else
        done();
}

void VictoryPopup::OnVideoFail() {
    ShowBigNextButton();
}

void VictoryPopup::OnNextLevelPressed() {
    GoOn(false);
}

void VictoryPopup::OnGoToHomePressed() {
    GoOn(true);
}

// With `multiply` false the multiplier button keeps its present state.
void VictoryPopup::SetButtonsEnabled(bool value, bool multiply) {
    Enable(GoToHomeButton, value);
    Enable(NextButton, value);
    Enable(NextSecondButton, value);
    if (multiply) Enable(MultiplyButton, value);
}

// The common way out for Next and Home. The buttons go dead first, so a second press cannot start
// another count or another exit.
void VictoryPopup::GoOn(bool home) {
    // Home leaves too: the multiplier can no longer start a video that would outlive this scene.
    SetButtonsEnabled(false, true);
    if (MultiplyContainer) MultiplyContainer->OnMultiplyPressed();
    if (home && SignalBus)
        SignalBus->Fire(Tutorial::Signals::TutorialTriggerSignal<Tutorial::CoreTutorialTrigger>(
            Tutorial::CoreTutorialTrigger::GoToHome));
    if (SignalBus) SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    // Takes the multiplied reward if OnVideoSuccess has set the multiplier, else the base.
    const int paid = Victory::PaidReward(starsCount, multiplier);
    engine::Ref<engine::ui::Text> bank = StarsBankCountText, reward = StarsCountText;
    const float duration = AllCoins ? AllCoins->GetThrowDuration() : 0.0f;
    // One counter moves both labels, so their sum stays constant. With 100 in the bank and 60 to
    // pay, v runs from 0 to 60 while the bank goes from $100 to $160 and the reward from $60 to
    // $0.
    engine::Tween::To<int>([] { return 0; },
                           [bank, reward, base = starsBankCount, paid](int v) {
                               game::SetKitText(bank.Get(), Coins(base + v));
                               game::SetKitText(reward.Get(), Coins(paid - v));
                           },
                           paid, duration)
        .SetUpdate(true)
        .SetLink(this);
    engine::Ref<VictoryPopup> self(this);
    // Waits 0.7 s after the flight, which leaves the final sums on screen before the popup goes.
    // Without a flight the wait starts at once.
    auto thrown = [self, home] {
        if (!self) return;
        engine::Tween::DelayedCall(
            0.7f,
            [self, home] {
                if (self) self->Leave(home);
            },
            true)
            .SetLink(self.Get());
    };
    if (AllCoins)
        AllCoins->Throw(thrown);
    else
        thrown();
}

// The scene change sits in the interstitial's callback, so it waits until the ad request reports
// back.
void VictoryPopup::Leave(bool home) {
    if (!SignalBus) return;
    engine::Ref<VictoryPopup> self(this);
    SignalBus->Fire(Ads::ShowInterstitialAdsSignal(
        Ads::InterstitialAdsAction(Ads::InterstitialAdsPlacement::win, [self, home] {
            if (!self || !self->SignalBus) return;
            // Next asks the room rule only now, with the balance and the last visit as they stand.
            // The scene signal goes while this popup is still open; the pause ends with its close.
            if (home || self->GoesToRoom())
                self->SignalBus->Fire<Cube::Signals::ShowRoomSceneSignal>();
            else
                self->SignalBus->Fire<Cube::Signals::StartGameSignal>();
            // Handlers of the scene signal may destroy this popup, so the reference is tested
            // again before Hide.
            if (!self) return;
            if (auto* manager = Cube::Popups::PopupsManager::Instance.Get()) manager->Hide(self.Get());
        })));
}

// Any missing model means no visit, and Next then starts the next level. A last visit that is not
// there counts as level 0.
bool VictoryPopup::GoesToRoom() const {
    if (!GameDataModel || !GameMeta || !RoomsDataModel) return false;
    const int last = RoomsDataModel->LastVisitLevel ? RoomsDataModel->LastVisitLevel->Value() : 0;
    return Victory::GoesToRoom(GameDataModel->level, *GameMeta, RoomsDataModel->HasCoinsToBuild(), last);
}

}  // namespace Popups
