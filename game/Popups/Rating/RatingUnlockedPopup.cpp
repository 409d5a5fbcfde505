/*
 * Plays the click sound and hides the popup when Continue is pressed; the bus is fetched once in
 * Awake, and an absent bus or popup manager just skips its own step.
 */
#include "game/Popups/Rating/RatingUnlockedPopup.h"

#include "engine/core/Log.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/Popups/PopupsManager.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Cube::Popups::Rating {

void RatingUnlockedPopup::Awake() {
    SignalBus = Services::SignalBus.get();
}

void RatingUnlockedPopup::OnContinuePressed() {
    if (SignalBus) SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    engine::Log::Info("OnContinuePressed");
    if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace Cube::Popups::Rating
