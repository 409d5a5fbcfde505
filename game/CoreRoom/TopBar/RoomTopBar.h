#pragma once
// The room scene's top bar: the coin balance, counted up or down with a sound whenever it changes, the
// settings button and the coins button.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SignalBus;
namespace engine::ui {
class Text;
}
namespace DataModel {
class GameDataModel;
class RoomsDataModel;
}  // namespace DataModel

namespace Room {

class RoomTopBar final : public engine::Component {
  public:
    static constexpr float CountSeconds = 0.6f;

    // Scene data.
    engine::Ref<engine::ui::Text> CoinsCount;

    // The balance the bar last took over (the target of the latest count).
    int CoinsValue = 0;

    void UpdateBar(bool isInit);
    void GameDataModelOnModelUpdated();
    void RoomsDataModelOnModelUpdated(DataModel::RoomsDataModel& model);
    void OnSettingsPressed();
    void OnCoinsPressed();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowCoins(int value);

    DataModel::RoomsDataModel* RoomsDataModel = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    ::SignalBus* SignalBus = nullptr;
};

}  // namespace Room
