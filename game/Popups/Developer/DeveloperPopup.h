#pragma once
// The puzzle scene's developer screen: jump to a level, step a level forward or back, hide or show the
// heads-up display, give every sticker, and mark the player as new or old for the next start.

#include "engine/scene/Object.h"
#include "game/Popups/Popup.h"

class SignalBus;
namespace engine::ui {
class CanvasGroup;
class InputField;
}  // namespace engine::ui
namespace DataModel {
class GameDataModel;
}

namespace Cube::Popups::Developer {

class DeveloperPopup final : public Popup {
  public:
    // Scene data: the heads-up display's top bar, the group of its hint button and combo bar, and the
    // level field.
    engine::Ref<engine::ui::CanvasGroup> TopBar, HintCombo;
    engine::Ref<engine::ui::InputField> levelField;

    void OnJumpLevelPressed();
    void OnNextLevelPressed();
    void OnPrevLevelPressed();
    void OnHideUIPressed();
    void OnShowUIPressed();
    void GiveAllStickers();
    void SetUserIsNew();
    void SetUserIsOld();
    void OnHidePressed();
    void RestartAndHide();

  protected:
    void Awake() override;

  private:
    void SetUIAlpha(float alpha);
    void SetUserFlags(bool value);

    ::SignalBus* SignalBus = nullptr;
    ::DataModel::GameDataModel* GameDataModel = nullptr;
};

}  // namespace Cube::Popups::Developer
