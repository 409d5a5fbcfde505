#pragma once
// The real puzzle scene with the chest shop opened through the popups manager, the SDK answering quickly,
// and what a test of the shop reads: the shop's buttons and labels, the stickers owned and the log.

#include <memory>
#include <numeric>
#include <string>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/Shop/ShopChestPopup.h"
#include "tests/game/Popups/PopupFlow.h"

namespace testing_game {

using Cube::Popups::Shop::ShopChestPopup;

class ShopScene : public PopupScene {
  protected:
    // The authored configuration with every sticker's 3D card taken away, so awards take the 2D reveal;
    // their icons are a picture that is always there.
    static std::shared_ptr<GameMeta> MetaWithout3D() {
        auto meta = std::make_shared<GameMeta>(*ContentMeta());
        for (auto& album : meta->Stickers.Albums)
            for (auto& sticker : album.Stickers) {
                sticker.PrefabPath.clear();
                sticker.IconPath = "Assets/Resources/Shop/box_opened.png";
            }
        return meta;
    }
    void StartShop(std::shared_ptr<const GameMeta> meta = ContentMeta(), bool videoReady = true,
                   bool videoFails = false) {
        UseQuickAds(engine, videoReady, videoFails);
        StartScene(std::move(meta));
        ASSERT_TRUE(WaitPlaying());
        engine.Advance(0.5);  // the first video loads
    }
    ShopChestPopup* OpenShop() {
        shop = Open<ShopChestPopup>(0.5);
        return shop;
    }
    engine::ui::Button* Video() const { return shop ? shop->VideoBuyButton.Get() : nullptr; }
    engine::ui::Button* Big() const { return shop ? shop->BigBuyButton.Get() : nullptr; }
    engine::ui::Button* Epic() const { return shop ? shop->EpicBuyButton.Get() : nullptr; }
    engine::ui::Button* Close() const { return Named(shop, "CloseButton"); }
    std::string Countdown() const {
        return shop && shop->FreeChestCooldown ? shop->FreeChestCooldown->GetText() : "";
    }
    bool CountdownShows() const {
        return shop && shop->FreeChestCooldown &&
               shop->FreeChestCooldown->GetGameObject()->ActiveInHierarchy();
    }
    static int Coins() { return Services::GameDataModel->GetCoins(); }
    // Every copy of every sticker owned.
    static int StickersOwned() {
        int total = 0;
        for (const auto& [id, counts] : Services::StickersDataModel->Albums)
            total = std::accumulate(counts.begin(), counts.end(), total);
        return total;
    }
    static std::int64_t LastFreeChestOpen() { return Services::GameDataModel->GetLastFreeChestOpen(); }
    static bool Exists(const char* name) {
        auto* scenes = engine::SceneManager::Current();
        if (!scenes) return false;
        for (auto* t : scenes->FindObjectsOfType<engine::Transform>(true))
            if (t->GetGameObject()->GetName() == name) return true;
        return false;
    }
    // Frames until the shop unlocks (at most `seconds`).
    bool WaitUnlocked(double seconds = 8.0) {
        for (double t = 0; t < seconds && shop && shop->IsLocked(); t += 0.1) engine.Advance(0.1);
        return shop && !shop->IsLocked();
    }

    ShopChestPopup* shop = nullptr;
};

}  // namespace testing_game
