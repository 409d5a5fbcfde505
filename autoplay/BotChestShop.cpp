/*
 * Drives the chest shop popup with checked presses and works out what each purchase changed. Visit
 * brings the shop to the top, through the album's button or straight through PopupsManager, then
 * repeats one cycle: choose a button, press it, wait for the popup to unlock, compare coins and
 * sticker counts with those from before the press. Game state comes from the Services models, and
 * time passes only while the backend steps frames, so a wait must step them to get anywhere. A
 * visit that may not start returns no chests and an empty failure; one that breaks midway carries
 * the reason.
 */
#include "autoplay/BotChestShop.h"
#include "autoplay/BotPress.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "game/Boot/Services.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Shop/ShopChestPopup.h"

namespace Cube {

namespace {

using DataModel::StickerSource;
using Popups::PopupsManager;
using Popups::Shop::ShopChestPopup;

// Inactive objects are searched too, so a result means the shop exists in the scene, not that it
// is showing; IsShopTop answers that.
ShopChestPopup* Shop() {
    auto* scenes = engine::SceneManager::Current();
    return scenes ? scenes->FindObjectOfType<ShopChestPopup>(true) : nullptr;
}

bool AlbumOpen() {
    return PopupsManager::Instance && PopupsManager::Instance->IsShowed<Popups::StickersAlbumPopup>();
}

engine::ui::Button* ButtonNamed(engine::Component* under, const char* name) {
    if (!under) return nullptr;
    for (auto* b : under->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
        if (b->GetGameObject()->GetName() == name) return b;
    return nullptr;
}

// Both tests are needed: a button can be interactable while a hidden parent keeps it off the
// screen.
bool Usable(const engine::Ref<engine::ui::Button>& b) {
    return b && b->GetGameObject()->ActiveInHierarchy() && b->IsInteractable();
}

// The chest to buy: the free one when ready, else the dearest the coins pay for.
std::optional<StickerSource> Choice(const ShopChestPopup& shop) {
    // The order of the tests is the preference. Prices are not compared here; the state of the
    // shop's own buttons decides, so the popup has to be showing for an answer.
    if (Usable(shop.VideoBuyButton)) return StickerSource::FreeVideoChest;
    if (Usable(shop.EpicBuyButton)) return StickerSource::EpicChest;
    if (Usable(shop.BigBuyButton)) return StickerSource::BigChest;
    return std::nullopt;
}

const char* Name(StickerSource source) {
    // Choice yields only the three named sources, so Visit does not reach the default.
    switch (source) {
        case StickerSource::FreeVideoChest:
            return "FreeVideoChest";
        case StickerSource::BigChest:
            return "BigChest";
        case StickerSource::EpicChest:
            return "EpicChest";
        default:
            return "BonusCube";
    }
}

// The first sticker whose owned count rose.
std::string Gained(const std::map<std::string, std::vector<int>>& before) {
    for (const auto& [album, counts] : Services::StickersDataModel->Albums)
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const auto was = before.find(album);
            // An album or index absent from the old counts reads as 0, so a first sticker still
            // registers. With animals {1, 0} before and {1, 1} now, the result is "animals/1".
            const int old = was != before.end() && i < was->second.size() ? was->second[i] : 0;
            if (counts[i] > old) return album + "/" + std::to_string(i);
        }
    return "none";
}

bool IsShopTop() {
    return PopupsManager::Instance && PopupsManager::Instance->IsTop<ShopChestPopup>();
}

}  // namespace

bool BotChestShop::CanGetChest() {
    ShopChestPopup* shop = Shop();
    auto* model = Services::GameDataModel.get();
    if (!shop || !model) return false;
    const auto big = shop->PriceOf(StickerSource::BigChest);
    const auto epic = shop->PriceOf(StickerSource::EpicChest);
    // Each price is tested for presence before it is dereferenced, so a chest without one cannot
    // count as affordable.
    const bool pays = (big && model->GetCoins() >= *big) || (epic && model->GetCoins() >= *epic);
    const int cooldown = Services::GameMeta ? Services::GameMeta->FreeChestCooldown : 0;
    // The boundary second counts as ready: last opened at 1000 with a cooldown of 600, the chest
    // is free from 1600 on. Without GameMeta the cooldown is 0.
    return pays || model->GetLastFreeChestOpen() + cooldown <= engine::Clock::UnixSeconds();
}

void BotChestShop::Frames(int count) {
    backend.StepFrames(count);
}

bool BotChestShop::Wait(bool (*ready)(), double seconds) {
    const double end = engine::Time::UnscaledTime() + seconds;
    // The condition is tested before the deadline, so one that already holds succeeds without
    // stepping a frame, and one that comes true on the last frame still counts. `ready` is a plain
    // function pointer, so it cannot capture and has to read shared state.
    while (!ready()) {
        if (engine::Time::UnscaledTime() >= end) return false;
        Frames(1);
    }
    return true;
}

ChestShopVisit BotChestShop::Visit(int maxChests, bool withoutAlbum) {
    ChestShopVisit visit;
    auto* popups = PopupsManager::Instance.Get();
    if (!popups || !Services::GameDataModel || !Services::StickersDataModel) return visit;
    if (!(withoutAlbum || AlbumOpen()) || !CanGetChest()) return visit;
    // Returns a copy of the visit as it stands, so chests and coins counted before the failure
    // stay in the result.
    auto fail = [&visit](std::string why) {
        visit.failure = std::move(why);
        std::printf("chest: %s\n", visit.failure.c_str());
        return visit;
    };
    BotPress press([this](int count) { Frames(count); });
    auto tap = [&press](engine::ui::Button* button) { return press.Press(button); };
    // A refused press is the reason, after what the visit was at.
    auto refusal = [&press](std::string what) {
        return press.Refused().empty() ? what : what + " - " + press.Refused();
    };
    // The album itself is tested, not `withoutAlbum`: if it is open, its button is used even when
    // the caller did not insist on it.
    if (AlbumOpen()) {
        // As a player: the album's chest button, once its cascade of new marks lets a press reach it.
        auto* scenes = engine::SceneManager::Current();
        auto* album = scenes ? scenes->FindObjectOfType<Popups::StickersAlbumPopup>() : nullptr;
        engine::ui::Button* chests = ButtonNamed(album, "ChestButton");
        const double end = engine::Time::UnscaledTime() + 10.0;
        engine::ui::PressCheck check;
        while (!IsShopTop() && engine::Time::UnscaledTime() < end) {
            check = chests ? engine::ui::CheckPress(*chests) : engine::ui::PressCheck{{}, "no chest button"};
            // Only a check that passed is pressed inside the loop. BotPress keeps its first
            // refusal, so pressing while the cascade still covers the button would leave an
            // outdated reason for any later failure.
            if (check) press.Press(check);
            Frames(10);
        }
        if (!IsShopTop() && !check) press.Press(check);  // kept as the refusal that ends the run
    } else {
        popups->Show<ShopChestPopup>();
    }
    if (!Wait([] { return PopupsManager::Instance && PopupsManager::Instance->IsTop<ShopChestPopup>(); },
              2.0))
        return fail(refusal("the shop did not open"));
    Frames(30);  // its scale-in
    // Held as a Ref because frames run between uses and the popup may go away meanwhile; the loop
    // condition and the test after the loop both rely on it turning false.
    engine::Ref<ShopChestPopup> shop(Shop());

    while (shop && visit.chests < maxChests) {
        const std::optional<StickerSource> chest = Choice(*shop);
        if (!chest) break;
        const int before = Services::GameDataModel->GetCoins();
        // A copy, not a reference: the model changes during the award, and both the test for an
        // effect and Gained need the old counts.
        const auto owned = Services::StickersDataModel->Albums;
        engine::ui::Button* button = *chest == StickerSource::FreeVideoChest ? shop->VideoBuyButton.Get()
                                     : *chest == StickerSource::EpicChest    ? shop->EpicBuyButton.Get()
                                                                             : shop->BigBuyButton.Get();
        if (!tap(button))
            return fail(refusal(std::string("the ") + Name(*chest) + " button could not be pressed"));
        // The video or the coin flight, then the reveal to its end.
        if (!Wait([] { return !Shop() || !Shop()->IsLocked(); }, 30.0))
            return fail(std::string("the ") + Name(*chest) + " award did not end");
        const int after = Services::GameDataModel->GetCoins();
        // Leaving here also bounds the loop. `visit.chests` has not risen, so a free button that
        // stays usable would otherwise be chosen again without end.
        if (after == before && owned == Services::StickersDataModel->Albums) break;  // no video came
        std::printf("chest: %s, sticker %s, coins %d -> %d\n", Name(*chest), Gained(owned).c_str(), before,
                    after);
        std::fflush(stdout);
        // Net change of the balance: 900 -> 400 adds 500, and a free chest that leaves the coins
        // alone adds 0.
        visit.coinsSpent += before - after;
        ++visit.chests;
    }
    if (!shop) return fail("the shop went away");
    engine::ui::Button* close = nullptr;
    for (auto* b : shop->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
        if (b->GetGameObject()->GetName() == "CloseButton") close = b;
    if (!tap(close)) return fail(refusal("the shop's Close could not be pressed"));
    // Lets the close play out, since the caller looks for the album among the open popups as soon
    // as this returns.
    Frames(30);
    return visit;
}

}  // namespace Cube
