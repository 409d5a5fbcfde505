#pragma once
// The room scene's settings: the same switches, privacy link and consent button as the pause menu, and a
// Close (and a Debug) button that only close it.

#include <memory>

#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"
#include "game/Popups/Popup.h"

class GameMeta;
namespace engine {
class GameObject;
}
namespace DataModel {
class GameSettings;
}
namespace Cube::Popups::Pause {
class SettingsToggle;
}

namespace Popups {

class SettingsPopup final : public Cube::Popups::Popup {
  public:
    // Scene data.
    engine::Ref<Cube::Popups::Pause::SettingsToggle> SoundsToggle;
    engine::Ref<Cube::Popups::Pause::SettingsToggle> VibraToggle;
    engine::Ref<engine::GameObject> ManagePrivacy;

    void Show() override;
    void UpdateToggles();

    // Click handlers.
    void OnSoundsPressed();
    void OnVibraPressed();
    void OnPrivacyPressed();
    void OnManagePressed();
    void OnClosePressed();
    void OnDebugPressed();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnGameSettingsChanged();
    void Click();
    void Close();

    DataModel::GameSettings* GameSettings = nullptr;
    ::SignalBus* SignalBus = nullptr;
    std::shared_ptr<const ::GameMeta> GameMeta;
    ::SignalBus::Subscriptions<SettingsPopup> subscriptions{this};
};

}  // namespace Popups
