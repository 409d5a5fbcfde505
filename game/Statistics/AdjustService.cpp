#include "game/Statistics/AdjustService.h"

AdjustService::AdjustService() {
    subscriptions.Add(&AdjustService::OnTrackEvent);
}

void AdjustService::OnTrackEvent(const TrackAdjustEventSignal* signal) {
    if (signal) queue.push_back(signal->eventName);
}
