#pragma once
// The chest shop: a free chest for a rewarded video (then cooling down, with a countdown) and two chests for
// coins. Each chest awards one drawn sticker, revealed in 3D in front of the camera (the sticker's own card
// arcs to the middle, bounces, stays, then spins off the top) or, when that cannot run, as a 2D icon over
// the popup; closing after an award reopens the album. The game is paused while the shop is open, so
// everything here runs on unscaled time.
//
// Nothing paid for is ever left without a prize: the sticker is drawn and saved together with its price (the
// coins, or the free chest's cooldown) when the chest is bought, and the flight and the reveal then show what
// the player owns already; a crash or a teardown at any moment keeps both or neither. An empty draw takes
// nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TweenHandle.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/Popup.h"
#include "game/Popups/Shop/ChestAnimationConfig.h"

class GameMeta;
class SignalBus;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace DataModel {
class GameDataModel;
}
namespace Ads {
class AdsService;
}
namespace Helps {
class ThrowObjects;
}

namespace Cube::Popups::Shop {

class ShopChestPopup : public Popup {
  public:
    using StickerSource = DataModel::StickerSource;
    using StickerTempData = DataModel::StickersDataModel::StickerTempData;

    // Scene data.
    engine::Ref<engine::ui::Text> HintCoinsBar;    // the balance; the coin flights start here
    engine::Ref<engine::ui::Text> BigChestLabel;   // the big chest's price; its flight's target
    engine::Ref<engine::ui::Text> EpicChestLabel;  // the epic chest's price; its flight's target
    engine::Ref<engine::GameObject> ItemByAdsItem;
    engine::Ref<Helps::ThrowObjects> CoinTransfer;

    // Reveal settings.
    float StickerPresentDuration = 1.0f;  // 3D: on show after the centre; 2D: on show is this + 0.3
    float StickerFlyDuration = 0.5f;      // 2D fly-up
    float StickerSize = 300.0f;           // 2D icon, canvas units
    std::vector<ChestAnimationConfig> ChestAnimationConfigs;
    engine::PrefabFactory StickerFlyStartVfxPrefab;      // may be empty
    engine::PrefabFactory StickerCenterBounceVfxPrefab;  // may be empty
    float DefaultStartDepth = 6.0f;                      // for a sticker starting behind the camera
    float CenterDepthMultiplier = 0.42f;
    float CenterScaleMultiplier = 1.15f;
    glm::vec3 CenterTiltEuler{-18.0f, 0.0f, 0.0f};
    bool EnableCenterBounce = true;
    float CenterBounceDuration = 0.24f;
    float CenterBounceBackDepthMultiplier = 1.14f;
    float CenterBounceCloseDepthMultiplier = 0.82f;
    float CenterBounceBackScaleMultiplier = 0.86f;
    float CenterBounceCloseScaleMultiplier = 1.14f;
    float Stage1Duration = 0.75f;
    float Stage2Duration = 0.8f;
    float Stage2SpinDegrees = 360.0f;

    engine::Ref<engine::ui::Button> EpicBuyButton;
    engine::Ref<engine::ui::Button> BigBuyButton;
    engine::Ref<engine::ui::Button> VideoBuyButton;
    engine::Ref<engine::ui::Text> FreeChestCooldown;  // the countdown while the free chest cools down
    engine::Ref<engine::ui::Text> FreeChestTitle;     // shown while the free chest is ready

    void Show() override;
    void Hid() override;

    void OnBigChestPressed();
    void OnEpicChestPressed();
    void OnFreeVideoChestPressed();
    void OnClosePressed();

    void UpdateCostLabels();
    void UpdateHintCoinsBar(bool isAdded);
    void UpdateButtons();
    void UpdateFreeChestButton();
    void UpdateTimer();

    // The award: reveals the sticker drawn and saved at the press, and waits for the reveal.
    engine::Routine ShowAndAnimateSticker(StickerSource source);

    // The reveals.
    bool TryCreateAndAnimate3DSticker(const StickerTempData& selectedSticker, StickerSource source,
                                      const std::vector<StickerTempData>& stickers, engine::Routine& routine);
    engine::Routine AnimateSticker3D(engine::Ref<engine::GameObject> stickerObj,
                                     std::vector<StickerTempData> stickers,
                                     std::optional<ChestAnimationConfig> config,
                                     engine::Ref<engine::Camera> mainCamera, glm::vec3 particleSpawnPosition,
                                     glm::quat particleSpawnRotation);
    engine::Routine ShowAndAnimateSticker2D(std::vector<StickerTempData> stickers);

    const ChestAnimationConfig* GetChestAnimationConfig(StickerSource source) const;
    float GetStage1Duration(const ChestAnimationConfig* config) const;
    float GetStage2Duration(const ChestAnimationConfig* config) const;
    float GetStage1CurveHeight(const ChestAnimationConfig* config) const;
    engine::Routine AnimateStickerScreenSpace(engine::Ref<engine::GameObject> stickerObj,
                                              engine::Ref<engine::Camera> camera, glm::vec3 startScreenPos,
                                              glm::vec3 targetScreenPos, glm::vec3 startScale,
                                              glm::vec3 targetScale, glm::quat startRotation,
                                              glm::quat targetRotation, float duration, float arcHeight,
                                              float spinDegrees, std::optional<glm::vec3> spinWorldAxis = {});
    engine::Routine PlayCenterBounce(engine::Ref<engine::GameObject> stickerObj,
                                     engine::Ref<engine::Camera> camera, glm::vec3 centerScreenPos,
                                     glm::vec3 centerScale, glm::quat centerRotation);
    void SpawnOptionalStickerVfx(const engine::PrefabFactory& vfxPrefab, glm::vec3 position,
                                 glm::quat rotation);
    static float GetVfxLifetimeSeconds(const engine::GameObject& vfxInstance);

    int HintCoinsBarValue = 0;  // the balance last shown; nothing reads it

    bool IsLocked() const { return locked; }
    bool HasPurchase() const { return hasPurchase; }
    // The price of a chest kind; none for the free chest or a price the configuration lacks.
    std::optional<int> PriceOf(StickerSource source) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void BuyChest(StickerSource source, engine::ui::Text* flightTarget);
    // Draws the chest's sticker and saves it in one transaction with `pay`; false, with nothing paid, for
    // an empty draw.
    bool TakeAward(StickerSource source, const std::function<void()>& pay);
    // Applies the award's prize unless it already was.
    void ApplyPrizeOnce(const std::vector<StickerTempData>& stickers);
    std::int64_t FreeChestEnd() const;

    ::SignalBus* SignalBus = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    const ::GameMeta* GameMeta = nullptr;
    Ads::AdsService* AdsService = nullptr;
    DataModel::StickersDataModel* StickersDataModel = nullptr;

    bool locked = false;
    bool hasPurchase = false;
    engine::TweenHandle tweenTimer;

    // The award running now: what it drew, and whether its prize is in.
    std::optional<std::vector<StickerTempData>> awardPrize;
    bool prizeApplied = false;
};

}  // namespace Cube::Popups::Shop
