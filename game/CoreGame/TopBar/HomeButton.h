#pragma once
// The puzzle's home button: its badge shows while the player can afford to colour something in the
// current room, and follows every change of the coin balance. What a press does is the button's binding
// in the scene.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace DataModel {
class GameDataModel;
class RoomsDataModel;
}  // namespace DataModel

namespace CoreGame {

class HomeButton final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::GameObject> Badge;
    engine::Ref<engine::ui::Text> Count;  // nothing writes it

    void OnModelUpdated();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    DataModel::RoomsDataModel* RoomsDataModel = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    bool listening = false;
};

}  // namespace CoreGame
