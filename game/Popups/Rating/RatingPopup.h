#pragma once
// The rating ladder: invented rivals around the player's row, scrolled to the player's new place after the
// level boost; or, when the period ended on first place, the prize panel whose awards Continue pays.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefabs.h"
#include "game/DataModel/Meta/RatingSettings.h"
#include "game/Popups/Popup.h"

class GameMeta;
class SignalBus;
namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}
namespace DataModel {
class GameDataModel;
namespace Rating {
class RatingDataModel;
}
}  // namespace DataModel
namespace Popups::Victory {
class RatingAwardItem;
}

namespace Cube::Popups::Rating {

class RatingListItem;
class SelfRatingListItem;

class RatingPopup final : public Popup {
  public:
    // Scene data.
    std::vector<engine::Ref<RatingListItem>> ratingItems;  // the rival rows, in a fixed order
    engine::Ref<SelfRatingListItem> selfItem;
    DataModel::RatingSettings ratingSettings;  // the rivals' names and flags (the boot configuration's)
    std::map<std::string, std::shared_ptr<engine::Sprite>> FlagSprites;  // by the names in `Flags`
    engine::Ref<engine::ui::Text> TimerText;
    engine::Ref<engine::GameObject> RatingPanel;
    engine::Ref<engine::GameObject> PrizePanel;
    engine::Ref<engine::Transform> AwardsContainer;
    engine::PrefabFactory AwardSample;  // builds one award tile (a RatingAwardItem) under a parent

    std::vector<engine::Ref<::Popups::Victory::RatingAwardItem>> RatingAwardItems;
    int CurrentRatingPlace = 0;
    bool NeedShowRatingAnimation = false;
    bool RatingMultiplied = false;
    bool HasRatingAward = false;

    void Show() override;
    void Setup();
    void SetupPrizePanel();
    void PrepareRating(int currentPlace);
    void ProcessRating();
    engine::Routine ScrollRating(int currentPlace, int newPlace);
    void ApplyRatingAward();
    void OnContinuePressed();

    std::shared_ptr<engine::Sprite> GetRandomUserFlag() const;
    std::string GetRandomUserName() const;

  protected:
    void Awake() override;

  private:
    void LevelBoostStep();
    void PlaceSelf(int place);

    ::SignalBus* SignalBus = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    DataModel::Rating::RatingDataModel* RatingDataModel = nullptr;
};

}  // namespace Cube::Popups::Rating
