/*
 * Routes each attribution token by the inited flag, straight to Track or into delayedEvents.
 * Neither path uses the pointers Initialize fetches, so tokens fired before it runs are handled
 * all the same.
 */
#include "game/Statistics/AdjustService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/sdk/AttributionSdk.h"
#include "game/Boot/Services.h"
#include "game/DataModel/Core/GameDataModel.h"

AdjustService::AdjustService() {
    subscriptions.Add(&AdjustService::OnTrackAdjustEvent);
}

void AdjustService::Initialize() {
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
}

void AdjustService::OnTrackAdjustEvent(const TrackAdjustEventSignal* signal) {
    if (!signal) return;
    if (signal->eventName.empty()) {
        // A token missing from the settings: nothing to send.
        engine::Log::Warning("AdjustService: an attribution event without a token is dropped");
        return;
    }
    if (inited)
        Track(signal->eventName);
    else
        delayedEvents.push_back(signal->eventName);
}

void AdjustService::AdjustInited(bool value) {
    inited = value;
    if (!inited) return;
    // Swapped out first: nothing sent below can add to the list being walked.
    const std::vector<std::string> queued = std::exchange(delayedEvents, {});
    // inited is already true here, so a token fired during this loop goes to the SDK at once,
    // ahead of those still waiting in queued.
    for (const auto& token : queued) Track(token);
    // Initialize may have run before the model existed, so it is looked up again. The checks come
    // after the queue so that the waiting tokens go out first.
    if (!GameDataModel) GameDataModel = Services::GameDataModel.get();
    if (!GameDataModel) return;
    GameDataModel->CheckRetEvents();
    GameDataModel->CheckRevenueEvents();
}

void AdjustService::Track(const std::string& token) {
    if (auto* sdk = engine::sdk::AttributionSdk::Current())
        sdk->TrackEvent(token);
    else
        engine::Log::Warning("AdjustService: no attribution SDK; an event is lost");
}
