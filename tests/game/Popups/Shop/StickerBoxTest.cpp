// The sticker box popup on the real puzzle scene: nothing in the game opens it, so the tests open it
// through the manager and fill it as its opener would, then tap it open and close it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fx/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Popups/StickersGetting/StickersGettingPopup.h"
#include "tests/game/Popups/Shop/ShopFixture.h"

namespace {

using Cube::Popups::StickersGettingPopup;

// Drives the box popup through its animator states, its filling and its closing. StartBox narrows
// the configuration to a single sticker, starts the scene, listens for interstitial requests and
// opens the popup, so the outcome of every draw is known. SetupAwards then draws and applies the
// sticker, and a tap plays the opening that fits the number of stickers drawn. The helpers read
// box without a check, so a test has to assert that it opened first.
class StickerBox : public testing_game::ShopScene {
  protected:
    // One album of one five-star sticker, so every draw is that sticker.
    void StartBox() {
        auto meta = MetaWithout3D();
        // Both lists are cut to their first entry before the scene starts, so the game never sees
        // the other stickers.
        meta->Stickers.Albums.resize(1);
        meta->Stickers.Albums[0].Stickers.resize(1);
        meta->Stickers.Albums[0].Stickers[0].Stars = 5;
        StartShop(meta);
        // Subscribed before the box opens, so no request can be missed. Each one is kept as its
        // placement's text, in order.
        Bus().Subscribe<Ads::ShowInterstitialAdsSignal>(
            this, std::function<void(const Ads::ShowInterstitialAdsSignal*)>(
                      [this](const Ads::ShowInterstitialAdsSignal* s) {
                          if (s) interstitials.push_back(std::string(Ads::ToString(s->Action().Placement())));
                      }));
        box = Open<StickersGettingPopup>(0.5);
    }
    std::string State() const { return box->Animator->CurrentStateName(); }
    bool StampShows() const { return box->StickersStampsNew[0]->GetGameObject()->ActiveSelf(); }
    // An unset image and an image without a sprite both give an empty name, so a comparison fails
    // instead of crashing.
    static std::string SpriteName(const engine::Ref<engine::ui::Image>& image) {
        return image && image->GetSprite() ? image->GetSprite()->Name() : "";
    }

    StickersGettingPopup* box = nullptr;
    std::vector<std::string> interstitials;
};

TEST_F(StickerBox, ItComesInAfterTheScaleInAndTappedBeforeFillingOpensEmpty) {
    auto meta = MetaWithout3D();
    StartShop(meta);
    auto* popups = Cube::Popups::PopupsManager::Instance.Get();
    // Shown directly instead of through Open, which would run frames first and skip past the state
    // checked next.
    box = popups->Show<StickersGettingPopup>();
    ASSERT_NE(box, nullptr);
    // One frame in, the popup is still scaling, so the box animation must not have begun.
    engine.Step(1);
    EXPECT_EQ(State(), StickersGettingPopup::EmptyState);
    engine.Advance(0.5);
    EXPECT_EQ(State(), "StickersBoxShow");

    engine::ScopedLogCapture log;
    Tap(Named(box, "TapToOpen"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnTapToOpenPressed"));
    // SetupAwards was never called, so the count is still 0, and that count selects the empty
    // opening.
    EXPECT_EQ(box->Animator->GetInteger(StickersGettingPopup::CountParameter), 0);
    EXPECT_EQ(State(), "StickersBoxOpenEmpty");
}

TEST_F(StickerBox, FillingShowsTheBoxAndTheNewStickerAndAppliesThePrizeBeforeTheBoxOpens) {
    StartBox();
    ASSERT_NE(box, nullptr);
    const int owned = StickersOwned();
    box->SetupAwards();
    EXPECT_EQ(box->StickersCount(), 1);
    EXPECT_EQ(SpriteName(box->ClosedBox), "box_closed");
    EXPECT_EQ(SpriteName(box->OpenedBox), "box_opened");
    // The same picture as the opened box, because MetaWithout3D gives it to every sticker as its
    // icon.
    EXPECT_EQ(SpriteName(box->Stickers[0]), "box_opened") << "the drawn sticker's icon";
    EXPECT_TRUE(StampShows()) << "not owned before";
    EXPECT_EQ(StickersOwned(), owned + 1) << "applied before the box is opened";

    Tap(Named(box, "TapToOpen"));
    EXPECT_EQ(box->Animator->GetInteger(StickersGettingPopup::CountParameter), 1);
    EXPECT_EQ(State(), "StickersBoxOpen");

    // The same sticker again: a duplicate, no stamp, applied all the same.
    box->SetupAwards();
    // The first filling already made the sticker owned, so the stamp has to be switched off again,
    // not merely left alone.
    EXPECT_FALSE(StampShows());
    EXPECT_EQ(StickersOwned(), owned + 2);
}

TEST_F(StickerBox, ClosingAsksForOneInterstitialAndClosesWhenItCompletes) {
    StartBox();
    ASSERT_NE(box, nullptr);
    box->SetupAwards();
    Tap(Named(box, "HideButton"));
    engine.Advance(0.5);
    // Comparing the whole list checks the placement and also that there was exactly one request.
    EXPECT_EQ(interstitials, std::vector<std::string>{"get_sticker"});
    EXPECT_FALSE(IsOpen<StickersGettingPopup>());
}

}  // namespace
