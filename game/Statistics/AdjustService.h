#pragma once
// Delivers attribution tokens (TrackAdjustEventSignal) to the attribution SDK. Until the SDK's last
// session report was a success, tokens wait in memory in firing order; a success sends them in order and
// runs the retention and revenue checks, a failure switches back to queueing. The constructor subscribes,
// so tokens fired while the models load are caught. The SDK itself is started by the advertising service.

#include <string>
#include <vector>

#include "game/Boot/SignalBus.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"

namespace DataModel {
class GameDataModel;
}

class AdjustService {
  public:
    AdjustService();
    void Initialize();

    void OnTrackAdjustEvent(const TrackAdjustEventSignal* signal);
    // The attribution SDK's session report.
    void AdjustInited(bool inited);

    // Tokens waiting for a successful session, in the order fired.
    const std::vector<std::string>& Queue() const { return delayedEvents; }
    bool Inited() const { return inited; }

  private:
    void Track(const std::string& token);

    ::SignalBus* SignalBus = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    std::vector<std::string> delayedEvents;
    bool inited = false;
    ::SignalBus::Subscriptions<AdjustService> subscriptions{this};
};
