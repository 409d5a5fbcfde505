#pragma once
// The room scene's play button: labelled with the level the player plays next, it leads back to the
// puzzle.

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

class PlayButton final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::Text> Label;

    void SetupButton();
    void OnPressed();

  protected:
    void Awake() override;

  private:
    DataModel::GameDataModel* GameDataModel = nullptr;
    ::SignalBus* SignalBus = nullptr;
    DataModel::RoomsDataModel* RoomsDataModel = nullptr;
};

}  // namespace Room
