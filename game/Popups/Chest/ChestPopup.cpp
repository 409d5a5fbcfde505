/*
 * Draws one award for a chest, shows it, and pays it once or, after a rewarded video, twice over.
 * SetupChest fills the settings, the award and the first-award flag that the button handlers and
 * GetPrize read later, so it has to run before a button can pay the current chest's award. Receive
 * pays straight away, while the x2 button sends an ad request over the signal bus and goes on in
 * one of its two callbacks. Both payments run through GetPrize and then close the popup, and a
 * star chest also requests the win interstitial, whose callback moves the game on to the next
 * start.
 */
#include "game/Popups/Chest/ChestPopup.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/PopupKit.h"

namespace Cube::Popups::Gift {

namespace {

// The chest's pictures are named in its settings; they live in content/Resources/Chest.
std::shared_ptr<engine::Sprite> ChestSprite(const std::string& name) {
    // An empty name yields a null sprite without asking the resources for the bare folder path.
    if (name.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>("Chest/" + name);
}

void SetSprite(const engine::Ref<engine::ui::Image>& image, const std::string& name) {
    if (image) image->SetSprite(ChestSprite(name));
}

void SetObjectActive(const engine::Ref<engine::ui::Button>& button, bool active) {
    if (button) button->GetGameObject()->SetActive(active);
}

std::string CountText(int count) {
    return "x" + std::to_string(count);
}

}  // namespace

// These are raw pointers borrowed from the services, and any of them may be null, so the methods
// below check them before use.
void ChestPopup::Awake() {
    SignalBus = Services::SignalBus.get();
    DataModel = Services::GameDataModel.get();
    AdsService = Services::AdsService.get();
    GameMeta = Services::GameMeta.get();
}

void ChestPopup::Show() {
    Popup::Show();
    if (Wheel) {
        engine::Transform* wheel = Wheel->GetTransform();
        // The turn goes on from where the last closing stopped it.
        engine::Tween::Kill(engine::TweenId(wheel));
        engine::Tween::Rotate(engine::Ref<engine::Transform>(wheel), {0.0f, 0.0f, 360.0f}, WheelTurnSeconds,
                              engine::RotateMode::FastBeyond360)
            .SetLoops(-1)
            .SetUpdate(true);
    }
    // Both buttons start hidden and are revealed by ShowButtons. They are enabled again here
    // because a press in an earlier opening disables them through EnableButtons, and that state
    // would otherwise carry over.
    SetObjectActive(x2Btn, false);
    if (x2Btn) x2Btn->SetEnabled(true);
    SetObjectActive(ReceiveBtn, false);
    if (ReceiveBtn) ReceiveBtn->SetEnabled(true);
}

void ChestPopup::Hide() {
    Popup::Hide();
    // The wheel's tween loops without end, so it has to be killed here, by the same transform id
    // that Show uses.
    if (Wheel) engine::Tween::Kill(engine::TweenId(Wheel->GetTransform()));
}

void ChestPopup::SetupChest(ChestType type) {
    CurrentChestSettings = GameMeta ? GameMeta->GetChestByType(type) : nullptr;
    // Reset before the settings are checked, so a failed setup can't leave the previous chest's
    // award or first-award flag behind for GetPrize.
    ChestAward = {};
    firstAwardShown = false;
    if (!CurrentChestSettings) {
        // Nothing to give: close at once rather than leave the player under a chest without buttons.
        engine::Log::Error("ChestPopup: no chest of kind " + std::to_string(static_cast<int>(type)) +
                           " in the configuration; the chest closes and pays nothing");
        Close();
        return;
    }
    SetSprite(OpenedChest, CurrentChestSettings->OpenedChest);
    SetSprite(ClosedChest, CurrentChestSettings->ClosedChest);
    const auto& awards = CurrentChestSettings->ChestAwards;
    // Random awards are drawn only once the first award has been marked as given. Until then, or
    // without a data model, the chest shows its fixed FirstAward.
    if (DataModel && DataModel->GetChestGathered()) {
        if (awards.empty()) {
            engine::Log::Error("ChestPopup: the chest of kind " + std::to_string(static_cast<int>(type)) +
                               " has no awards; it gives its first award");
            ChestAward = CurrentChestSettings->FirstAward;
        } else {
            // The clamp keeps the index valid whichever way the upper bound is treated: with three
            // awards, picks 0 to 2 stand and a 3 would become 2.
            const int pick = engine::Random::Range(0, static_cast<int>(awards.size()));
            ChestAward =
                awards[static_cast<std::size_t>(std::clamp(pick, 0, static_cast<int>(awards.size()) - 1))];
        }
    } else {
        ChestAward = CurrentChestSettings->FirstAward;
        firstAwardShown = true;  // marked given when it is paid, in the same save
    }
    if (AwardIcon) AwardIcon->SetSprite(ChestSprite(ChestAward.Icon));
    game::SetKitText(AwardCount.Get(), CountText(ChestAward.Count));
}

void ChestPopup::PlayConfetti() {
    if (Confetti) Confetti->Play();
}

void ChestPopup::ShowButtons() {
    // The x2 button appears only if a rewarded video is ready at this moment, while the receive
    // button follows after ReceiveDelaySeconds in either case.
    SetObjectActive(x2Btn, AdsService && AdsService->HasRewardedVideo());
    engine::Tween::DelayedCall(
        ReceiveDelaySeconds,
        [self = engine::Ref<ChestPopup>(this)] {
            if (self) SetObjectActive(self->ReceiveBtn, true);
        },
        true)
        .SetLink(this);
}

// The multiplier applies to the award's count: an award of 10 coins adds 10 with multiplier 1 and
// 20 with multiplier 2.
void ChestPopup::GetPrize(int multiplier) {
    if (!DataModel) return;
    // The first award's mark and the award itself are saved together: a crash between them must not use up
    // the first award unpaid.
    engine::PrefsTransaction payout;
    if (firstAwardShown) DataModel->SetChestGathered(true);
    firstAwardShown = false;
    switch (ChestAward.Type) {
        case ChestSettings::ChestAwardType::COINS:
            DataModel->AddCoins(multiplier * ChestAward.Count);
            break;
        case ChestSettings::ChestAwardType::HINT:
            DataModel->AddHints(multiplier * ChestAward.Count);
            break;
    }
}

void ChestPopup::OnReceivePressed() {
    // Disabled first, so a second press of either button can't start another payment while the
    // popup closes.
    EnableButtons(false);
    if (CurrentChestSettings && CurrentChestSettings->Type == ChestType::STAR_CHEST) RequestWinInterstitial();
    GetPrize(1);
    Close();
}

void ChestPopup::On2XPressed() {
    EnableButtons(false);
    if (!SignalBus) return;
    // The video may end after the popup is gone, so the callbacks hold a reference and test it
    // instead of using a bare this.
    engine::Ref<ChestPopup> self(this);
    SignalBus->Fire(Ads::ShowRewardedAdsSignal(Ads::VideoAds::RewardedAdsAction(
        Ads::RewardedAdsPlacement::double_gift,
        [self] {
            if (self) self->OnDoubleVideoSucceeded();
        },
        [self] {
            if (self) self->OnDoubleVideoFailed();
        })));
}

// The doubled count appears after 1 second, shakes for 0.5, and the payment follows 1 second
// later, about 2.5 seconds in all, or 2 without a count label. An award of 10 changes its label
// from x10 to x20, matching the multiplier PayDoubled passes.
void ChestPopup::OnDoubleVideoSucceeded() {
    SetObjectActive(x2Btn, false);
    SetObjectActive(ReceiveBtn, false);
    engine::Ref<ChestPopup> self(this);
    auto sequence = engine::Tween::Sequence();
    sequence.AppendInterval(1.0f).AppendCallback([self] {
        if (self) game::SetKitText(self->AwardCount.Get(), CountText(2 * self->ChestAward.Count));
    });
    if (AwardCount)
        sequence.Append(engine::Tween::ShakeScale(engine::Ref<engine::Transform>(AwardCount->GetTransform()),
                                                  0.5f, {1.2f, 1.2f, 1.2f}, 10, 90.0f, true));
    sequence.AppendInterval(1.0f).AppendCallback([self] {
        if (self) self->PayDoubled();
    });
    sequence.SetUpdate(true).SetLink(this);
}

void ChestPopup::PayDoubled() {
    GetPrize(2);
    Close();
    if (CurrentChestSettings && CurrentChestSettings->Type == ChestType::STAR_CHEST) RequestWinInterstitial();
}

void ChestPopup::OnDoubleVideoFailed() {
    SetObjectActive(x2Btn, false);
    // On2XPressed disabled this button too, so it must be enabled again or the player couldn't
    // take the single award.
    if (ReceiveBtn) ReceiveBtn->SetEnabled(true);
}

void ChestPopup::RequestWinInterstitial() {
    if (!SignalBus) return;
    SignalBus->Fire(
        Ads::ShowInterstitialAdsSignal(Ads::InterstitialAdsAction(Ads::InterstitialAdsPlacement::win, [] {
            // The bus is fetched anew because this callback captures nothing from the popup, which
            // may be closed by the time the ad ends. Level completion is fired before the start
            // signal.
            if (auto* bus = Services::SignalBus.get()) {
                bus->Fire<Cube::Signals::LevelCompleteSignal>();
                bus->Fire<Cube::Signals::StartGameSignal>();
            }
        })));
}

void ChestPopup::EnableButtons(bool enabled) {
    if (x2Btn) x2Btn->SetEnabled(enabled);
    if (ReceiveBtn) ReceiveBtn->SetEnabled(enabled);
}

void ChestPopup::Close() {
    if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace Cube::Popups::Gift
