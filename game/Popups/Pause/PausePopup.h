#pragma once
// The puzzle scene's pause menu: the sound and vibration switches, the privacy link, the consent button
// (consent region only) and three ways out: Continue, Restart and Home (from a configured level on).

#include <memory>

#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"
#include "game/Popups/Popup.h"

class GameMeta;
namespace engine {
class GameObject;
}
namespace DataModel {
class GameDataModel;
class GameSettings;
}  // namespace DataModel

namespace Cube::Popups::Pause {

class SettingsToggle;

class PausePopup final : public Popup {
  public:
    // Scene data.
    engine::Ref<SettingsToggle> SoundsToggle;
    engine::Ref<SettingsToggle> VibraToggle;
    engine::Ref<engine::GameObject> GoHomeButton;
    engine::Ref<engine::GameObject> ManagePrivacy;

    void Show() override;
    void UpdateToggles();

    // Click handlers.
    void OnSoundsPressed();
    void OnVibraPressed();
    void OnPrivacyPressed();
    void OnManagePressed();
    void OnContinuePressed();
    void OnRestartPressed();
    void OnHomePressed();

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
    DataModel::GameDataModel* GameDataModel = nullptr;
    ::SignalBus::Subscriptions<PausePopup> subscriptions{this};
};

}  // namespace Cube::Popups::Pause
