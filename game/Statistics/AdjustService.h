#pragma once
// STAND-IN for the attribution service: the constructor subscribes to TrackAdjustEventSignal, so tokens
// fired while the models load are caught, and every token is queued. The attribution service's own work
// replaces this file (starting the SDK and sending the queue once the session succeeds).

#include <string>
#include <vector>

#include "game/Boot/SignalBus.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"

class AdjustService {
  public:
    AdjustService();
    void Initialize() {}
    // Called by the advertising service once its SDK is initialised.
    void StartAdjust() {}

    // Tokens waiting for the attribution session, in the order fired.
    const std::vector<std::string>& Queue() const { return queue; }

  private:
    void OnTrackEvent(const TrackAdjustEventSignal* signal);
    std::vector<std::string> queue;
    SignalBus::Subscriptions<AdjustService> subscriptions{this};
};
