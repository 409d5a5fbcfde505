#pragma once
// The coin balance on the add-hint popup, kept in step while it shows.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class Text;
}

namespace Cube::Popups::AddHint {

class CoinsBadge final : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> Coins;  // scene data

    void UpdateCoins();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool listening = false;
};

}  // namespace Cube::Popups::AddHint
