// The chest shop on the real puzzle scene, headless on the fake clock: opened through the manager, its
// chests bought by injected taps, the award revealed and applied.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Helps/ThrowObjects.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "game/Popups/PopupsManager.h"
#include "tests/game/Popups/Shop/ShopFixture.h"

namespace {

using DataModel::StickerSource;
using testing_game::ShopChestPopup;

// Each test runs the shop end to end: StartShop brings up the puzzle scene, SetCoins fixes the
// balance, OpenShop shows the popup, then a tap buys a chest and the fake clock is stepped on.
// Results come from the saved model (coins, sticker copies, last free opening) as well as from
// labels, named scene objects and captured log lines. The expectations rest on one rule: coins and
// sticker change together at the press, while the flight and reveal that follow merely show it.
// Baselines are therefore read before the tap, and the shop stays locked until the reveal is over.
class ShopChestFlow : public testing_game::ShopScene {};

// ---- each chest's path

enum class Chest { Free, Big, Epic };

struct ChestRow {
    const char* name;
    Chest chest;
    bool videoReady;
    bool videoFails;
    int coins;
    // State of the button before the press, not a promise of an award: the free chest is pressable
    // with no video ready, yet gives nothing.
    bool interactable;
    bool awarded;
    int coinsAfter;
    // Whether the time of the last free opening moves. That happens just for a free chest that was
    // really awarded, so a failed video costs the player no waiting time.
    bool coolsDown;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const ChestRow& row, std::ostream* os) {
    *os << row.name;
}

// The coin rows sit on both sides of each price: 1600 - 1500 leaves 100 and 3000 - 3000 leaves 0,
// so the exact price is enough, while 1499 and 2999 are refused and stay untouched. The free rows
// keep their 100 coins throughout.
const ChestRow kChestRows[] = {
    {"free, video ready", Chest::Free, true, false, 100, true, true, 100, true},
    {"free, no video ready", Chest::Free, false, false, 100, true, false, 100, false},
    {"free, video fails", Chest::Free, true, true, 100, true, false, 100, false},
    {"big, enough coins", Chest::Big, true, false, 1600, true, true, 100, false},
    {"big, one coin short", Chest::Big, true, false, 1499, false, false, 1499, false},
    {"epic, enough coins", Chest::Epic, true, false, 3000, true, true, 0, false},
    {"epic, one coin short", Chest::Epic, true, false, 2999, false, false, 2999, false},
};

class ChestPaths : public ShopChestFlow, public ::testing::WithParamInterface<ChestRow> {};

TEST_P(ChestPaths, EachChestAwardsOneStickerForItsPriceOrNothing) {
    const ChestRow& row = GetParam();
    StartShop(ContentMeta(), row.videoReady, row.videoFails);
    SetCoins(row.coins);
    // Both baselines are taken after StartShop, which sets up the scene the model is read in, and
    // before anything is pressed.
    const std::int64_t lastOpen = LastFreeChestOpen();
    const int owned = StickersOwned();
    ASSERT_NE(OpenShop(), nullptr);
    engine::ui::Button* button = row.chest == Chest::Free  ? Video()
                                 : row.chest == Chest::Big ? Big()
                                                           : Epic();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->IsInteractable(), row.interactable);

    // Capture begins once the shop is open, so the award line looked for below can come just from
    // this press.
    engine::ScopedLogCapture log;
    if (row.interactable)
        Tap(button);
    else
        (void)Press(button);
    // Steps 0.1 s at a time for at most 8 s, and returns at once if the press never locked the
    // shop.
    ASSERT_TRUE(WaitUnlocked());

    EXPECT_EQ(StickersOwned(), owned + (row.awarded ? 1 : 0));
    EXPECT_EQ(Coins(), row.coinsAfter);
    // Compared as "changed or not", so the row needs no knowledge of the clock value that gets
    // stored.
    EXPECT_EQ(LastFreeChestOpen() != lastOpen, row.coolsDown);
    EXPECT_EQ(shop->HasPurchase(), row.awarded);
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "[ShopChestPopup] Sticker awarded from"), row.awarded);
    if (row.coolsDown) {
        EXPECT_FALSE(Video()->IsInteractable());
        EXPECT_TRUE(CountdownShows());
    }
}

INSTANTIATE_TEST_SUITE_P(Shop, ChestPaths, ::testing::ValuesIn(kChestRows));

TEST_F(ShopChestFlow, BetweenThePricesOnlyTheBigChestSellsAndTheButtonsFollowTheNewBalance) {
    StartShop();
    // 2000 lies between the prices 1500 and 3000, so exactly one of the two coin chests may be
    // open.
    SetCoins(2000);
    ASSERT_NE(OpenShop(), nullptr);
    EXPECT_TRUE(Big()->IsInteractable());
    EXPECT_FALSE(Epic()->IsInteractable());
    EXPECT_EQ(shop->BigChestLabel->GetText(), "$1500");
    EXPECT_EQ(shop->EpicChestLabel->GetText(), "$3000");
    EXPECT_EQ(shop->HintCoinsBar->GetText(), "$2000");

    Tap(Big());
    EXPECT_EQ(Coins(), 500);  // paid at once
    EXPECT_TRUE(shop->IsLocked());
    EXPECT_TRUE(Big()->IsInteractable()) << "set again only when the flight lands";
    engine.Advance(2.0);  // the flight has landed, the reveal runs
    // The 500 left no longer covers 1500. Buttons and coin label are refreshed at the landing, not
    // at the payment, which is why both are checked again here.
    EXPECT_FALSE(Big()->IsInteractable());
    EXPECT_EQ(shop->HintCoinsBar->GetText(), "$500");
    ASSERT_TRUE(WaitUnlocked());
}

TEST_F(ShopChestFlow, DuringARevealNeitherTheChestsNorCloseDoAnything) {
    StartShop();
    // Enough for both coin chests: after the big one, 8500 still covers the epic chest's 3000, so
    // an unchanged balance shows that the lock stopped the tap and not the price.
    SetCoins(10000);
    ASSERT_NE(OpenShop(), nullptr);
    Tap(Big());
    engine.Advance(2.5);  // landed; the sticker is on its way
    ASSERT_TRUE(shop->IsLocked());
    Tap(Epic());
    Tap(Video());
    // The press has to get through for the next check to mean anything: the popup is still open
    // because closing was refused, not because the button was missed.
    ASSERT_TRUE(Press(Close()));
    EXPECT_EQ(Coins(), 8500);
    EXPECT_TRUE(IsOpen<ShopChestPopup>());
    ASSERT_TRUE(WaitUnlocked());
    // Read again after unlocking, to catch a press that was queued during the reveal and carried
    // out late.
    EXPECT_EQ(Coins(), 8500);
}

TEST_F(ShopChestFlow, AChestWithoutAConfiguredPriceStaysShut) {
    // The authored configuration is shared and const, so the test changes a copy.
    auto meta = std::make_shared<GameMeta>(*ContentMeta());
    // The list is indexed by chest: the one entry prices the big chest and leaves the epic chest
    // without any.
    meta->Stickers.chestPrices = {1500};
    StartShop(meta);
    SetCoins(10000);
    ASSERT_NE(OpenShop(), nullptr);
    EXPECT_EQ(shop->EpicChestLabel->GetText(), "$-");
    EXPECT_FALSE(Epic()->IsInteractable());
    EXPECT_TRUE(Big()->IsInteractable());
    engine::ScopedLogCapture log;
    // Calls the handler directly, past the button's own interactable check. The handler must
    // refuse by itself, before it locks the shop or takes coins.
    shop->OnEpicChestPressed();  // as a stray press would
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no price configured for EpicChest"));
    EXPECT_FALSE(shop->IsLocked());
    EXPECT_EQ(Coins(), 10000);
}

// ---- the prize: exactly once per award, on every path

TEST_F(ShopChestFlow, The3DRevealFliesTheStickerOwnedSinceThePressAndAddsNoSecondCopy) {
    StartShop();
    SetCoins(1500);
    const int owned = StickersOwned();
    ASSERT_NE(OpenShop(), nullptr);
    engine::ScopedLogCapture log;
    Tap(Big());
    EXPECT_EQ(StickersOwned(), owned + 1) << "saved with the payment at the press";
    engine.Advance(2.5);  // landed, stage 1 under way
    // Seen in the middle of the reveal and gone a second after the unlock, so the flying card is
    // shown and also cleaned up.
    EXPECT_TRUE(Exists("ShopChestSticker3D"));
    ASSERT_TRUE(WaitUnlocked());
    // Counted after the press, after the reveal and after the cleanup: a reveal that applied the
    // award again would give owned + 2 at one of the later checks.
    EXPECT_EQ(StickersOwned(), owned + 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "[ShopChestPopup] Sticker awarded from BigChest (3D=True)"));
    engine.Advance(1.0);
    EXPECT_FALSE(Exists("ShopChestSticker3D"));
    EXPECT_EQ(StickersOwned(), owned + 1);
}

TEST_F(ShopChestFlow, The2DRevealPopsTheIconOfTheStickerOwnedSinceThePress) {
    // With the card paths cleared, the 2D reveal is the configured path here and not a fallback.
    StartShop(MetaWithout3D());
    SetCoins(1500);
    const int owned = StickersOwned();
    ASSERT_NE(OpenShop(), nullptr);
    engine::ScopedLogCapture log;
    Tap(Big());
    engine.Advance(2.3);
    EXPECT_TRUE(Exists("StickerDisplay2D"));
    EXPECT_EQ(StickersOwned(), owned + 1);
    ASSERT_TRUE(WaitUnlocked());
    EXPECT_EQ(StickersOwned(), owned + 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "[ShopChestPopup] Sticker awarded from BigChest (3D=False)"));
    // A sticker that has no card is an ordinary case, so the fallback warning must stay away; it
    // belongs to cards that fail to load.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Falling back"));
    engine.Advance(0.5);
    EXPECT_FALSE(Exists("StickerDisplay2D"));
}

// Paths written into the stickers, with the level and text that the failed reveal must log.
struct FaultRow {
    const char* name;
    const char* prefabPath;
    const char* iconPath;
    engine::LogLevel level;
    const char* logged;
};

void PrintTo(const FaultRow& row, std::ostream* os) {
    *os << row.name;
}

// Messages name an asset by its path below Assets/Resources without the extension, so
// Assets/Resources/Stickers/none/missing.png is logged as Stickers/none/missing.
const FaultRow kFaultRows[] = {
    {"no 3D card, no icon", "", "Assets/Resources/Stickers/none/missing.png", engine::LogLevel::Error,
     "[ShopChestPopup] Failed to load sticker sprite: Stickers/none/missing"},
    {"a 3D card that does not load", "Assets/Resources/StickerCards/none/card.prefab", "",
     engine::LogLevel::Warning,
     "[ShopChestPopup] Failed to load sticker prefab: StickerCards/none/card. Falling back to 2D."},
    {"an icon path outside the resources", "", "icon.png", engine::LogLevel::Error,
     "[ShopChestPopup] Failed to load sticker sprite: "},
};

class RevealFaults : public ShopChestFlow, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(RevealFaults, AStickerThatCannotBeShownIsStillApplied) {
    const FaultRow& row = GetParam();
    auto meta = MetaWithout3D();
    // The draw may pick any sticker, so all of them get the faulty paths.
    for (auto& album : meta->Stickers.Albums)
        for (auto& sticker : album.Stickers) {
            sticker.PrefabPath = row.prefabPath;
            sticker.IconPath = row.iconPath;
        }
    StartShop(meta);
    SetCoins(1500);
    const int owned = StickersOwned();
    ASSERT_NE(OpenShop(), nullptr);
    engine::ScopedLogCapture log;
    Tap(Big());
    // Unlocking is the first thing to hold: a reveal that stopped at the load failure would leave
    // the player in a locked shop.
    ASSERT_TRUE(WaitUnlocked());
    EXPECT_TRUE(log.Contains(row.level, row.logged));
    EXPECT_EQ(StickersOwned(), owned + 1);
    EXPECT_EQ(Coins(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shop, RevealFaults, ::testing::ValuesIn(kFaultRows));

TEST_F(ShopChestFlow, WithoutAMainCameraThe2DRevealRuns) {
    StartShop();
    SetCoins(1500);
    const int owned = StickersOwned();
    ASSERT_NE(OpenShop(), nullptr);
    // Switched off after opening but before the tap, so the reveal finds no camera. The 3D cards
    // stay configured, which leaves the camera as the sole reason for the 2D flow.
    for (auto* camera : engine::Camera::AllCameras()) camera->SetEnabled(false);
    engine::ScopedLogCapture log;
    Tap(Big());
    ASSERT_TRUE(WaitUnlocked());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[ShopChestPopup] No main camera found. Falling back to 2D reward flow."));
    EXPECT_TRUE(log.Contains("(3D=False)"));
    EXPECT_EQ(StickersOwned(), owned + 1);
}

TEST_F(ShopChestFlow, AnEmptyDrawGivesThePriceBackOrLiftsTheFreeChestsCooldown) {
    auto meta = std::make_shared<GameMeta>(*ContentMeta());
    // The albums remain but hold nothing to draw.
    for (auto& album : meta->Stickers.Albums) album.Stickers.clear();
    StartShop(meta);
    SetCoins(2000);
    const std::int64_t lastOpen = LastFreeChestOpen();
    ASSERT_NE(OpenShop(), nullptr);

    engine::ScopedLogCapture log;
    Tap(Big());
    ASSERT_TRUE(WaitUnlocked());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[ShopChestPopup] No sticker selected"));
    EXPECT_EQ(Coins(), 2000);
    EXPECT_EQ(shop->HintCoinsBar->GetText(), "$2000");
    EXPECT_TRUE(Big()->IsInteractable());
    // Still counts as a purchase although the price came back, unlike a refused press, which
    // leaves this false.
    EXPECT_TRUE(shop->HasPurchase());

    Tap(Video());
    ASSERT_TRUE(WaitUnlocked());
    // The cooldown is lifted by putting the earlier opening time back, so the chest can be pressed
    // again at once and no countdown appears.
    EXPECT_EQ(LastFreeChestOpen(), lastOpen);
    EXPECT_TRUE(Video()->IsInteractable());
    EXPECT_FALSE(CountdownShows());
}

// A shop torn down (the game quitting, the scene changing) during the coin flight (about 1.75 s) or the
// reveal has given the sticker it took the coins for, once.
class ShopTornDown : public ShopChestFlow, public ::testing::WithParamInterface<double> {};

TEST_P(ShopTornDown, KeepsThePriceAndTheStickerTogether) {
    StartShop();
    SetCoins(1500);
    const int owned = StickersOwned();
    ASSERT_NE(OpenShop(), nullptr);
    Tap(Big());
    engine.Advance(GetParam());
    // Guards the case itself: if the shop had already unlocked, the teardown would no longer
    // interrupt anything.
    ASSERT_TRUE(shop->IsLocked()) << "still flying or revealing";
    // After this the test reads the model alone; the fixture's raw shop pointer is not cleared
    // when the object goes.
    engine::Object::Destroy(shop->GetGameObject());
    engine.Step(2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(StickersOwned(), owned + 1);
    engine.Advance(6.0);  // every flight and timer of the old shop has run out
    // A late callback from the destroyed shop could still pay out or refund, so both values are
    // checked again once the time has passed.
    EXPECT_EQ(StickersOwned(), owned + 1);
    EXPECT_EQ(Coins(), 0);
}

// The first three moments fall inside the coin flight, at its start, middle and end; 3.0 s falls
// in the reveal.
INSTANTIATE_TEST_SUITE_P(Shop, ShopTornDown, ::testing::Values(0.05, 0.9, 1.6, 3.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             // Test names may hold just letters, digits and underscores, so 0.9
                             // becomes At900ms rather than containing a dot.
                             return "At" + std::to_string(static_cast<int>(info.param * 1000)) + "ms";
                         });

TEST_F(ShopChestFlow, ACoinFlightOfNoCoinsStillEndsAndUnlocksTheShop) {
    StartShop(MetaWithout3D());
    SetCoins(1500);
    ASSERT_NE(OpenShop(), nullptr);
    // With no coin in the air, none can land. A flight whose end was reported by its last coin
    // would never finish, and the shop would stay locked.
    shop->CoinTransfer->CountThrowStars = 0;
    const int owned = StickersOwned();
    engine::ScopedLogCapture log;
    Tap(Big());
    ASSERT_TRUE(WaitUnlocked(4.0));
    EXPECT_EQ(StickersOwned(), owned + 1);
    ASSERT_TRUE(Press(Close()));
    engine.Advance(0.5);
    EXPECT_FALSE(IsOpen<ShopChestPopup>());
}

// ---- the album: its chest button leads here, and an award sends the player back to it

class ShopFromAlbum : public ShopChestFlow {
  protected:
    using Album = Cube::Popups::StickersAlbumPopup;
    // The album opened, its cascade of new marks over, and its chest button pressed.
    [[nodiscard]] bool OpenFromAlbum() {
        auto* album = Open<Album>(4.0);
        if (!album || !Press(Named(album, "ChestButton"))) return false;
        engine.Advance(0.5);
        // The album opened the shop, not OpenShop, so the fixture's pointer has to be set here;
        // Big, Close and WaitUnlocked all work through it.
        shop = engine::SceneManager::Current()->FindObjectOfType<ShopChestPopup>();
        return IsOpen<ShopChestPopup>() && !IsOpen<Album>();
    }
    // False if the press did not get through or the popup is still open after half a second.
    [[nodiscard]] bool CloseShop() {
        if (!Press(Close())) return false;
        engine.Advance(0.5);
        return !IsOpen<ShopChestPopup>();
    }
};

TEST_F(ShopFromAlbum, ClosingAfterAnAwardReopensTheAlbumAndWithoutOneLeavesItShut) {
    StartShop();
    SetCoins(1500);
    ASSERT_TRUE(OpenFromAlbum());
    ASSERT_TRUE(CloseShop());
    EXPECT_FALSE(IsOpen<Album>());
    // Stricter than the album being shut: no other window may have come up in its place.
    EXPECT_TRUE(Cube::Popups::PopupsManager::Instance->OpenWindows().empty());

    ASSERT_TRUE(OpenFromAlbum());
    Tap(Big());
    ASSERT_TRUE(WaitUnlocked());
    ASSERT_TRUE(CloseShop());
    EXPECT_TRUE(IsOpen<Album>()) << "the new sticker is presented there";
}

TEST_F(ShopFromAlbum, AnEmptyDrawAlsoReopensTheAlbum) {
    auto meta = std::make_shared<GameMeta>(*ContentMeta());
    for (auto& album : meta->Stickers.Albums) album.Stickers.clear();
    StartShop(meta);
    SetCoins(1500);
    // Opened directly and not from the album, so the album coming up on close depends on the
    // purchase, not on where the player came from.
    ASSERT_NE(OpenShop(), nullptr);
    Tap(Big());
    ASSERT_TRUE(WaitUnlocked());
    ASSERT_TRUE(CloseShop());
    EXPECT_TRUE(IsOpen<Album>());
}

}  // namespace
