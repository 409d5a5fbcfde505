#pragma once
// The sticker box: a closed box the player taps open to see the sticker inside. Its animator shows the
// empty box on opening, brings it in when the popup's own scale-in ends and opens it on a tap; the prize
// is drawn and applied as the box is filled, before it is opened. Closing goes through an interstitial.

#include <vector>

#include "engine/scene/Object.h"
#include "game/DataModel/Meta/CubeMaterialSettings.h"
#include "game/Popups/Popup.h"

class SignalBus;
namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
}
namespace DataModel {
class CoreSession;
class StickersDataModel;
}  // namespace DataModel

namespace Cube::Popups {

class StickersGettingPopup : public Popup {
  public:
    static constexpr const char* EmptyState = "StickersBoxEmptyAnimation";
    static constexpr const char* ShowTrigger = "show";
    static constexpr const char* OpenTrigger = "open";
    static constexpr const char* CountParameter = "stickers_count";

    // Scene data.
    engine::Ref<engine::Animator> Animator;
    std::vector<engine::Ref<engine::ui::Image>> Stickers;
    std::vector<engine::Ref<engine::ui::Image>> StickersStampsNew;
    engine::Ref<engine::ui::Image> ClosedBox;
    engine::Ref<engine::ui::Image> OpenedBox;
    ::CubeMaterialSettings CubeMaterialSettings;  // its box sprites are resources paths

    void Show() override;
    void Showed() override;

    void SetupAwards();
    void OnTapToOpenPressed();
    void OnHidePressed();

    int StickersCount() const { return stickersCount; }

  protected:
    void Awake() override;

  private:
    int stickersCount = 0;
    DataModel::StickersDataModel* StickersDataModel = nullptr;
    DataModel::CoreSession* CoreSession = nullptr;  // nothing reads it
    ::SignalBus* SignalBus = nullptr;
};

}  // namespace Cube::Popups
