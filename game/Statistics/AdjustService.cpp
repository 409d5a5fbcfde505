#include "game/Statistics/AdjustService.h"

#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"

AdjustService::AdjustService() {
    if (auto* bus = Services::SignalBus.get())
        bus->Subscribe<TrackAdjustEventSignal>(this, &AdjustService::OnTrackEvent);
}

void AdjustService::OnTrackEvent(const TrackAdjustEventSignal* signal) {
    if (signal) queue.push_back(signal->eventName);
}
