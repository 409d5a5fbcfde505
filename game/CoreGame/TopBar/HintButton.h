#pragma once
// The hint button: a badge with the hint count ("x3"), or a watch-video icon when none is left; a press
// asks for a reverse hint (HintSignal). The core tutorial locks it on the first levels.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}
namespace DataModel {
class GameDataModel;
}

namespace Quillo {

class HintButton final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::Text> Count;
    engine::Ref<engine::Transform> Badge;
    engine::Ref<engine::Transform> Price;  // never shown
    engine::Ref<engine::Transform> Ads;
    std::shared_ptr<engine::Sprite> LockedSprite;
    std::shared_ptr<engine::Sprite> UnlockedSprite;

    // The click handler: the click sound, then (unless locked) HintSignal.
    void OnButtonPressed();
    void LockButton();
    void UnlockButton();
    void UpdateButton();
    bool IsLocked() const { return locked; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void OnGameDataUpdated();
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);

    bool locked = false;
    DataModel::GameDataModel* GameDataModel = nullptr;
    ::SignalBus* SignalBus = nullptr;
    ::SignalBus::Subscriptions<HintButton> subscriptions{this};
};

}  // namespace Quillo
