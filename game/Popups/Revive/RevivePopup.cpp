/*
 * Counts down in one-second steps and then swaps itself for the lose popup, unless revive is
 * pressed first. Show resets the counter and arms a timer, which CountDown arms again until the
 * last second is spent. Pressing revive stops the timer and requests a rewarded video with two
 * callbacks, one for reviving the game and one for giving way to the lose popup.
 */
#include "game/Popups/Revive/RevivePopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/Popups/Lose/LosePopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/PopupKit.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Cube::Popups::Revive {

void RevivePopup::Awake() {
    SignalBus = Services::SignalBus.get();
    // A countdown below 1 would never reach its end.
    if (Time < 1) {
        engine::Log::Error("RevivePopup: Time " + std::to_string(Time) + " is below 1 second; 1 is used");
        Time = 1;
    }
}

void RevivePopup::Show() {
    Popup::Show();
    CurrentTime = Time;
    UpdateCounter();
    WaitSecond();
}

void RevivePopup::UpdateCounter() {
    game::SetKitText(Counter.Get(), std::to_string(CurrentTime));
}

void RevivePopup::WaitSecond() {
    // Ends a wait that is still running, so showing the popup again can't leave two timers
    // counting.
    wait.Kill();
    engine::Ref<RevivePopup> self(this);
    wait = engine::Tween::DelayedCall(
               1.0f,
               [self] {
                   if (self) self->CountDown();
               },
               true)
               .SetLink(this);
}

void RevivePopup::CountDown() {
    // Holds the value before the decrement. With Time 3 the counter shows 3, 2, 1, and the third
    // tick takes 1 and ends the countdown, so 0 is never shown.
    const int taken = CurrentTime--;
    if (taken <= 1) {
        GiveWayToLose();
        return;
    }
    UpdateCounter();
    WaitSecond();
}

void RevivePopup::GiveWayToLose() {
    auto* manager = PopupsManager::Instance.Get();
    if (!manager) return;
    manager->Hide(this);
    manager->Show<Lose::LosePopup>();
}

void RevivePopup::OnRevivePressed() {
    if (SignalBus) SignalBus->Fire(::Sounds::Signals::PlaySoundSignal("click"));
    // Without this the countdown could open the lose popup while the video is still playing.
    wait.Kill();
    if (!SignalBus) return;
    engine::Ref<RevivePopup> self(this);
    SignalBus->Fire(Ads::ShowRewardedAdsSignal(Ads::VideoAds::RewardedAdsAction(
        Ads::RewardedAdsPlacement::revive,
        [self] {
            if (auto* manager = PopupsManager::Instance.Get(); manager && self) manager->Hide(self.Get());
            if (auto* bus = Services::SignalBus.get()) bus->Fire<Signals::ReviveGameSignal>();
        },
        [self] {
            if (self) self->GiveWayToLose();
        })));
}

}  // namespace Cube::Popups::Revive
