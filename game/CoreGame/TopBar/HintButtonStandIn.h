#pragma once
// STAND-IN for the puzzle's hint button until the heads-up display's own one lands: a plain button whose
// label shows the hint count ("x3"), or that a video earns one when none is left. Pressing it asks for a
// reverse hint as the real button does; the tutorial lock and the badge pictures come with the real one.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"

namespace engine::ui {
class Text;
}
namespace DataModel {
class GameDataModel;
}

namespace Quillo {

class HintButtonStandIn final : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> Count;  // scene data

    // The click handler: the click sound, then HintSignal.
    void OnButtonPressed();
    void UpdateButton();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnGameDataUpdated();

    DataModel::GameDataModel* GameDataModel = nullptr;
    ::SignalBus* SignalBus = nullptr;
    ::SignalBus::Subscriptions<HintButtonStandIn> subscriptions{this};
};

}  // namespace Quillo
