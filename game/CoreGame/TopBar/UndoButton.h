#pragma once
// The undo button: a badge with the undo count, or a watch-video icon when none is left; a press fires
// UndoSignal, which nothing handles yet, so only the click is heard.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}
namespace DataModel {
class GameDataModel;
}

namespace Cube {

class UndoButton final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::Text> Count;
    engine::Ref<engine::Transform> Badge;
    engine::Ref<engine::Transform> Ads;

    // The click handler.
    void OnButtonPressed();
    void UpdateButton();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void OnGameDataUpdated();

    DataModel::GameDataModel* DataModel = nullptr;
    ::SignalBus* SignalBus = nullptr;
    ::SignalBus::Subscriptions<UndoButton> subscriptions{this};
};

}  // namespace Cube
