// The controller's report of the device-motion check at the win of level 1.

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"
#include "game/Boot/SignalBus.h"
#include "game/CheckerGr/CheckerGr.h"
#include "game/CoreGame/GameController.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"

namespace Cube {

// Listening is stopped before the result is read. Without a CheckerGr the result stays false, so
// "deviceStill" is looked up. Without an SDK host the token comes from the default settings, and
// an empty token sends no event.
void GameController::ReportDeviceMotion() {
    bool regular = false;
    if (CheckerGr) {
        CheckerGr->StopListening();
        regular = CheckerGr->IsRegular();
    }
    auto* host = engine::sdk::SdkHost::Current();
    const auto settings = host ? host->Settings() : engine::sdk::SdkSettings::Defaults();
    const std::string token = settings.Attribution.EventToken(regular ? "deviceMoving" : "deviceStill");
    if (SignalBus && !token.empty()) SignalBus->Fire(TrackAdjustEventSignal(token));
}

}  // namespace Cube
