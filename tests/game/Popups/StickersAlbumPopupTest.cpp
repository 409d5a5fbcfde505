// The sticker album on the real puzzle scene, headless on the fake clock: its cascade of new stickers and
// duplicates with their coin pay-outs, the album reward and its video, closing mid-cascade, and its pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/fx/VideoPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/Helps/CounterContainer.h"
#include "game/Helps/ThrowObjects.h"
#include "tests/game/Popups/AlbumFixture.h"

namespace {

using testing_game::AlbumScene;

constexpr int kPay = Cube::Popups::StickersAlbumPopup::CoinsPerSticker;

class AlbumCascade : public AlbumScene {
  protected:
    // Six animals owned and the last three new: the third of them completes the album.
    void StartWithTheLastThreeAnimalsNew() {
        StartAlbum();
        Own("animals", {0, 1, 2, 3, 4, 5});
        Give("animals", 6);
        Give("animals", 7);
        Give("animals", 8);
    }
};

// Two new stickers and a seen sticker with two new duplicates: the appearances pay at 0.5 s and 2.5 s
// (their steps at 0.2 s and 2.2 s, plus the 0.3 s growth), the blips at 4.6 s and 6.6 s (4.2 s and 6.2 s,
// plus the 0.4 s punch); the blocker lifts at 0.2 + 2 x 4 = 8.2 s.
TEST_F(AlbumCascade, EachStepPaysFiveCoinsAtItsOwnTimeAndTheBlockerLiftsAfterTheLast) {
    StartAlbum();
    Own("animals", {2});
    Give("animals", 0);
    Give("animals", 1);
    Give("animals", 2, 2);
    const int before = Coins();
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->CurrentPage(), 0);
    EXPECT_EQ(album->OwedCoins(), 4 * kPay);

    struct Check {
        double at;
        int paid;
        bool blocked;
    };
    const Check checks[] = {{0.1, 0, true},   {0.4, 0, true},  {0.65, 5, true},   {2.4, 5, true},
                            {2.65, 10, true}, {4.5, 10, true}, {4.75, 15, true},  {6.5, 15, true},
                            {6.75, 20, true}, {8.1, 20, true}, {8.35, 20, false}, {12.0, 20, false}};
    for (const Check& c : checks) {
        AdvanceTo(c.at);
        EXPECT_EQ(Coins() - before, c.paid) << "at " << c.at << " s";
        EXPECT_EQ(Shown(album->InteractionBlocker), c.blocked) << "at " << c.at << " s";
    }
    EXPECT_EQ(album->OwedCoins(), 0);
    EXPECT_EQ(album->ActiveThrows(), 0);
    EXPECT_FALSE(Shown(engine::Ref<engine::GameObject>(album->AllCoins->GetGameObject())))
        << "the bank hides after the last flight";
    EXPECT_EQ(album->BankCountText->GetText(), "$" + std::to_string(before + 20));

    // A second visit of the page in the same opening shows the stamps but presents nothing.
    ASSERT_TRUE(Press(album->NextButton.Get()));
    AdvanceTo(12.5);
    ASSERT_TRUE(Press(album->PrevButton.Get()));
    AdvanceTo(20.0);
    EXPECT_EQ(Coins() - before, 20);
    auto* page = Page(album, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->ItemsNewStamps[0]->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(page->ItemsNewStamps[2]->GetGameObject()->ActiveInHierarchy()) << "a duplicate is no new";

    CloseAlbum(album);
    EXPECT_FALSE(Session().HasNewStickers());
    EXPECT_FALSE(Session().HasNewDuplicates());
    OpenAlbum();
    AdvanceTo(30.0);
    EXPECT_EQ(Coins() - before, 20) << "what was shown pays once";
}

// The sticker that completes the animals album is the last of three unshown new ones: its flight's end pays
// the reward, marked received; the bank hides, the video plays and the replay button shows.
TEST_F(AlbumCascade, TheCompletingStickerPaysTheAlbumRewardOnceThenPlaysTheVideo) {
    StartWithTheLastThreeAnimalsNew();
    const auto& animals = ContentMeta()->Stickers.Albums[0];
    const int before = Coins();
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->OwedCoins(), 3 * kPay + animals.Reward);
    EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(album->RewardTMP->GetGameObject())));
    EXPECT_EQ(album->RewardTMP->GetText(), "$" + std::to_string(animals.Reward));

    AdvanceTo(4.65);  // the third sticker's coins
    EXPECT_EQ(Coins() - before, 3 * kPay);
    EXPECT_FALSE(Stickers().GetIsPrizeReceived("animals"));
    AdvanceTo(6.4);  // its flight has ended: the reward is paid and flies
    EXPECT_TRUE(Stickers().GetIsPrizeReceived("animals"));
    EXPECT_EQ(Coins() - before, 3 * kPay + animals.Reward);
    EXPECT_TRUE(Shown(album->InteractionBlocker));
    EXPECT_FALSE(Shown(album->VideoContainer));
    AdvanceTo(9.0);  // the reward's flight, then the bank's hide delay
    EXPECT_TRUE(Shown(album->VideoContainer));
    EXPECT_TRUE(album->Video->IsPlaying());
    EXPECT_TRUE(Shown(album->PlayVideoButton));
    EXPECT_FALSE(Shown(album->InteractionBlocker));
    EXPECT_FALSE(Shown(engine::Ref<engine::GameObject>(album->RewardTMP->GetGameObject())));
    EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(album->CompleteRewardText->GetGameObject())))
        << "the flight takes the reward's figure only";
    AdvanceTo(20.0);
    EXPECT_FALSE(Shown(album->VideoContainer)) << "the video's end hides it";
    EXPECT_EQ(album->Video->Clip(), nullptr);

    CloseAlbum(album);
    OpenAlbum();
    AdvanceTo(30.0);
    EXPECT_EQ(Coins() - before, 3 * kPay + animals.Reward) << "the reward is paid once";
    EXPECT_FALSE(Shown(engine::Ref<engine::GameObject>(album->RewardTMP->GetGameObject())));
    EXPECT_FALSE(Shown(engine::Ref<engine::GameObject>(album->CompleteRewardText->GetGameObject())));
    EXPECT_TRUE(Shown(album->PlayVideoButton));
}

// Closing mid-cascade settles at once what the cascade still owes: the coins of the steps not reached and the
// album reward, once, without animation; the flights under way land without paying or moving anything, and a
// later opening pays nothing more.
struct CloseCase {
    const char* name;
    double closeAt;
    int stickersPaid;  // before the close
    bool rewardPaid;
};

class AlbumClosedMidCascade : public AlbumCascade, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AlbumClosedMidCascade, SettlesTheOwedCoinsAndTheRewardOnce) {
    const CloseCase& c = GetParam();
    StartWithTheLastThreeAnimalsNew();
    const int reward = ContentMeta()->Stickers.Albums[0].Reward;
    const int before = Coins();
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    AdvanceTo(c.closeAt);
    EXPECT_EQ(Coins() - before, c.stickersPaid * kPay + (c.rewardPaid ? reward : 0));
    EXPECT_EQ(Stickers().GetIsPrizeReceived("animals"), c.rewardPaid);
    CloseAlbum(album);
    EXPECT_EQ(Coins() - before, 3 * kPay + reward) << "settled at the close";
    EXPECT_TRUE(Stickers().GetIsPrizeReceived("animals"));
    EXPECT_EQ(album->OwedCoins(), 0);

    AdvanceTo(c.closeAt + 5.0);
    EXPECT_EQ(Coins() - before, 3 * kPay + reward);
    EXPECT_EQ(album->ActiveThrows(), 0);
    EXPECT_FALSE(album->IsPlayCompletionReward());
    EXPECT_FALSE(Shown(album->VideoContainer));

    OpenAlbum();
    AdvanceTo(c.closeAt + 20.0);
    EXPECT_EQ(Coins() - before, 3 * kPay + reward) << "nothing is paid twice";
}

INSTANTIATE_TEST_SUITE_P(Cases, AlbumClosedMidCascade,
                         ::testing::Values(CloseCase{"BeforeTheFirstStep", 0.1, 0, false},
                                           CloseCase{"AfterTheFirstStep", 2.3, 1, false},
                                           CloseCase{"WhileTheCompletingStickerFlies", 5.0, 3, false},
                                           CloseCase{"WhileTheRewardFlies", 6.6, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A coin flight that lands after the close settles money only: it never drives the closed popup, nor the
// next opening.
TEST_F(AlbumCascade, AFlightLandingAfterTheCloseNeverDrivesThePopup) {
    StartAlbum();
    const int reward = ContentMeta()->Stickers.Albums[0].Reward;
    Own("animals", {0, 1, 2, 3, 4, 5, 6, 7});
    Give("animals", 8);
    Give("food", 0);
    const int before = Coins();
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    AdvanceTo(0.8);  // the completing sticker has paid its coins; its flight is under way
    EXPECT_EQ(Coins() - before, kPay);
    EXPECT_EQ(album->ActiveThrows(), 1);
    CloseAlbum(album);
    EXPECT_EQ(Coins() - before, kPay + reward);

    // Reopened at once on the food page (it holds the new sticker now): the old flight lands meanwhile.
    OpenAlbum();
    RestartClock();
    EXPECT_EQ(album->CurrentPage(), 1);
    AdvanceTo(0.4);
    EXPECT_EQ(album->ActiveThrows(), 0);
    AdvanceTo(2.5);
    EXPECT_EQ(Coins() - before, 2 * kPay + reward) << "the food sticker's own coins only";
    EXPECT_FALSE(album->IsPlayCompletionReward()) << "the old flight started no reward sequence";
    EXPECT_FALSE(Shown(album->VideoContainer));
}

// A video that does not load is skipped (an error, the container stays hidden); a playing one is stopped and
// hidden by the close, and one started twice still ends once and hides.
TEST_F(AlbumCascade, AVideoThatDoesNotLoadIsSkippedAndThePlayingOneStopsOnClose) {
    auto meta = std::make_shared<GameMeta>(*ContentMeta());
    meta->Stickers.Albums[0].VideoPath = "Assets/Resources/Albums/no_such_video.mp4";
    meta->Stickers.Albums[1].VideoPath = "";
    StartAlbum(meta);
    Own("animals", {0, 1, 2, 3, 4, 5, 6, 7, 8});
    Own("food", {0, 1, 2, 3, 4, 5, 6, 7, 8});
    Own("space", {0, 1, 2, 3, 4, 5, 6, 7, 8});
    for (const char* id : {"animals", "food", "space"}) Stickers().SetPrizeIsReceives(id);
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        engine::ScopedLogCapture log;
        for (int i = 0; i < 3 && album->CurrentPage() < page; ++i)
            ASSERT_TRUE(Press(album->NextButton.Get()));
        AdvanceTo(clock + 0.5);
        ASSERT_TRUE(Shown(album->PlayVideoButton));
        ASSERT_TRUE(Press(album->PlayVideoButton.Get()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "did not load"));
        AdvanceTo(clock + 0.1);
        EXPECT_FALSE(Shown(album->VideoContainer));
        EXPECT_FALSE(album->Video->IsPlaying());
    }

    ASSERT_TRUE(Press(album->NextButton.Get()));  // space: its video loads
    AdvanceTo(clock + 0.5);
    ASSERT_TRUE(Press(album->PlayVideoButton.Get()));
    // Replay again at once: the video shown over it takes the press.
    ASSERT_TRUE(PressCovered(album->PlayVideoButton.Get()));
    AdvanceTo(clock + 0.2);
    EXPECT_TRUE(Shown(album->VideoContainer));
    EXPECT_TRUE(album->Video->IsPlaying());
    CloseAlbum(album);
    EXPECT_FALSE(Shown(album->VideoContainer));
    EXPECT_FALSE(album->Video->IsPlaying());
    EXPECT_EQ(album->Video->Clip(), nullptr);

    OpenAlbum();
    AdvanceTo(clock + 0.5);  // its scale-in
    for (int i = 0; i < 3 && album->CurrentPage() < 2; ++i) ASSERT_TRUE(Press(album->NextButton.Get()));
    AdvanceTo(clock + 0.5);
    ASSERT_TRUE(Press(album->PlayVideoButton.Get()));
    const double length = album->Video->Clip()->Length();
    AdvanceTo(clock + length + 0.5);
    EXPECT_FALSE(Shown(album->VideoContainer)) << "the end hides it";
    EXPECT_EQ(album->Video->Clip(), nullptr);
}

// Closing stores back only the marks this opening presented: a sticker that arrived while the album was
// open keeps its mark, and so does an album whose page was not shown.
TEST_F(AlbumCascade, ClosingClearsOnlyThePresentedMarks) {
    StartAlbum();
    Give("animals", 0);
    Give("animals", 1);
    Give("space", 3);
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    AdvanceTo(1.0);
    Give("animals", 0);  // a duplicate of a presented sticker
    Give("animals", 5);  // a new one
    CloseAlbum(album);

    EXPECT_FALSE(Session().IsNewSticker("animals", 0));
    EXPECT_FALSE(Session().IsNewSticker("animals", 1));
    EXPECT_TRUE(Session().IsNewSticker("animals", 5));
    EXPECT_EQ(Session().GetDuplicateCount("animals", 0), 1);
    EXPECT_TRUE(Session().IsNewSticker("space", 3)) << "its page was not shown";

    // Stored as well: a fresh read of the store agrees.
    DataModel::GameSession reread;
    EXPECT_TRUE(reread.IsNewSticker("animals", 5));
    EXPECT_FALSE(reread.IsNewSticker("animals", 1));
    EXPECT_TRUE(reread.IsNewSticker("space", 3));
}

// The blocker's timer of an opening closed early never lifts the blocker of the next opening's cascade.
TEST_F(AlbumCascade, TheBlockerTimerOfAClosedOpeningIsKilled) {
    StartAlbum();
    Give("animals", 0);
    Give("animals", 1);
    Give("animals", 2);
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    AdvanceTo(1.0);  // its timer would lift the blocker at 6.2 s
    CloseAlbum(album);
    EXPECT_FALSE(Shown(album->InteractionBlocker));
    Give("animals", 3);
    Give("animals", 4);
    Give("animals", 5);
    OpenAlbum();
    RestartClock();
    AdvanceTo(5.6);  // 6.6 s after the first opening
    EXPECT_TRUE(Shown(album->InteractionBlocker));
    AdvanceTo(6.35);
    EXPECT_FALSE(Shown(album->InteractionBlocker));
}

class AlbumPages : public AlbumScene {};

// The page it opens on: the first with unread marks, else the first with an owned sticker, else the first.
struct FirstPageCase {
    const char* name;
    std::vector<std::pair<std::string, int>> owned, given;
    int page;
};

class AlbumFirstPage : public AlbumScene, public ::testing::WithParamInterface<FirstPageCase> {};

TEST_P(AlbumFirstPage, IsTheFirstWithNewsElseWithStickers) {
    const FirstPageCase& c = GetParam();
    StartAlbum();
    for (const auto& [id, index] : c.owned) Own(id, {index});
    for (const auto& [id, index] : c.given) Give(id, index);
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->CurrentPage(), c.page);
    EXPECT_EQ(album->CurrentVisiblePage(), c.page);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlbumFirstPage,
    ::testing::Values(FirstPageCase{"NothingAnywhere", {}, {}, 0},
                      FirstPageCase{"OwnedOnlyInSpace", {{"space", 4}}, {}, 2},
                      FirstPageCase{"NewsInSpaceAndFood", {{"animals", 0}}, {{"space", 1}, {"food", 2}}, 1},
                      FirstPageCase{
                          "ADuplicateCountsAsNews", {{"animals", 0}, {"space", 3}}, {{"space", 3}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// An owned slot shows its sticker's own picture; an empty one its star-rank mark; the counters show the
// unread stickers on either side.
TEST_F(AlbumPages, SlotsShowTheOwnedStickersAndTheRankMarksOfTheEmptyOnes) {
    StartAlbum();
    const auto& animals = ContentMeta()->Stickers.Albums[0];
    Own("animals", {0});
    Give("animals", 1);
    Give("food", 0);
    Give("food", 1);
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->CurrentPage(), 0);
    auto* page = Page(album, 0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Items.size(), animals.Stickers.size()) << "every sticker has its slot";
    AdvanceTo(1.0);

    const auto starSprite = [&](int stars) {
        const std::string& path =
            ContentMeta()
                ->Stickers.starsSpritePath[static_cast<std::size_t>(Album::GetStarSpriteIndex(stars))];
        return engine::Resources::Load<engine::Sprite>(engine::Resources::ToResourcesPath(path));
    };
    for (std::size_t s = 0; s < animals.Stickers.size(); ++s) {
        SCOPED_TRACE(s);
        const auto icon = engine::Resources::Load<engine::Sprite>(
            engine::Resources::ToResourcesPath(animals.Stickers[s].IconPath));
        const int slot = page->FindItemIndexBySprite(icon);
        ASSERT_GE(slot, 0);
        const auto i = static_cast<std::size_t>(slot);
        const bool owned = s <= 1;
        EXPECT_EQ(page->Items[i]->IsEnabled(), owned);
        EXPECT_EQ(page->ItemsStars[i]->ActiveSelf(), !owned);
        EXPECT_EQ(page->ItemsNewStamps[i]->GetGameObject()->ActiveSelf(), s == 1);
        if (!owned) {
            EXPECT_EQ(page->ItemsStarImages[i]->GetSprite(), starSprite(animals.Stickers[s].Stars));
        }
    }
    EXPECT_TRUE(album->CountOfNewStickers->GetGameObject()->ActiveSelf());
    EXPECT_EQ(album->CountOfNewStickers->Counter->GetText(), "2");
    EXPECT_FALSE(album->CountOfNewStickersPrev->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(album->PrevButton->Interactable());
    EXPECT_TRUE(album->NextButton->Interactable());

    AdvanceTo(3.0);
    ASSERT_TRUE(Press(album->NextButton.Get()));
    EXPECT_FALSE(album->CountOfNewStickers->GetGameObject()->ActiveSelf()) << "food's marks are presented";
    AdvanceTo(clock + 10.0);  // their cascade blocks the buttons until it ends
    ASSERT_TRUE(Press(album->NextButton.Get()));
    EXPECT_EQ(album->CurrentPage(), 2);
    EXPECT_FALSE(album->NextButton->Interactable());
    ASSERT_TRUE(Press(album->NextButton.Get()));
    EXPECT_EQ(album->CurrentPage(), 2) << "no page after the last";
}

// An owned-count list shorter than its album (a store written by an older album) counts the missing
// stickers as not owned.
TEST_F(AlbumPages, AShortOwnedListCountsTheMissingStickersAsNotOwned) {
    StartAlbum();
    Stickers().Albums["animals"] = {1, 0, 1};
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->CurrentPage(), 0);
    auto* page = Page(album, 0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Items.size(), 9u);
    for (std::size_t i = 0; i < page->Items.size(); ++i)
        EXPECT_EQ(page->Items[i]->IsEnabled(), i == 0 || i == 2) << i;
}

// Quick presses slide pages over one another: at the end exactly the current page is active, in place.
struct SlideCase {
    const char* name;
    std::vector<int> presses;  // +1 next, -1 prev, each 0.05 s after the last
    int page;
};

class AlbumSlides : public AlbumScene, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(AlbumSlides, NeverHideTheCurrentPage) {
    const SlideCase& c = GetParam();
    StartAlbum();
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    AdvanceTo(0.5);
    for (int press : c.presses) {
        if (press > 0)
            ASSERT_TRUE(Press(album->NextButton.Get()));
        else
            ASSERT_TRUE(Press(album->PrevButton.Get()));
        AdvanceTo(clock + 0.05);
    }
    AdvanceTo(clock + 1.0);
    EXPECT_EQ(album->CurrentVisiblePage(), c.page);
    for (int p = 0; p < 3; ++p) {
        if (engine::GameObject* object = album->LoadedPageObject(p)) {
            EXPECT_EQ(object->ActiveSelf(), p == c.page) << "page " << p;
        }
    }
    EXPECT_EQ(album->LoadedPageObject(c.page)->GetTransform()->LocalPosition(), glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Cases, AlbumSlides,
                         ::testing::Values(SlideCase{"ThereAndBack", {+1, -1}, 0},
                                           SlideCase{"OnOnBack", {+1, +1, -1}, 1},
                                           SlideCase{"OnAndOn", {+1, +1}, 2},
                                           SlideCase{"BackAndForthTwice", {+1, -1, +1, -1}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page that does not load logs its error and leaves the page on screen as it is; the page index moves on,
// so the next press goes past the failed page, and back again.
TEST_F(AlbumPages, APageThatDoesNotLoadIsSteppedOverAndThePageOnScreenStays) {
    auto meta = std::make_shared<GameMeta>(*ContentMeta());
    meta->Stickers.Albums[1].PagePrefabPath = "Assets/Resources/Albums/missing_page.prefab";
    StartAlbum(meta);
    Album* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->CurrentVisiblePage(), 0);
    AdvanceTo(0.5);
    Give("food", 0);

    engine::ScopedLogCapture log;
    ASSERT_TRUE(Press(album->NextButton.Get()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Failed to load page prefab for album food at path: Albums/missing_page"));
    EXPECT_EQ(album->CurrentPage(), 1);
    EXPECT_EQ(album->CurrentVisiblePage(), 0);
    EXPECT_TRUE(album->LoadedPageObject(0)->ActiveSelf());
    EXPECT_EQ(album->LoadedPageObject(0)->GetTransform()->LocalPosition(), glm::vec3(0.0f));

    ASSERT_TRUE(Press(album->NextButton.Get()));
    AdvanceTo(1.5);
    EXPECT_EQ(album->CurrentPage(), 2);
    EXPECT_EQ(album->CurrentVisiblePage(), 2) << "the press after the failed page reaches the next one";
    EXPECT_FALSE(album->LoadedPageObject(0)->ActiveSelf()) << "slid away";
    ASSERT_NE(album->LoadedPageObject(2), nullptr);
    EXPECT_TRUE(album->LoadedPageObject(2)->ActiveSelf());

    ASSERT_TRUE(Press(album->PrevButton.Get()));
    EXPECT_EQ(album->CurrentVisiblePage(), 2);
    ASSERT_TRUE(Press(album->PrevButton.Get()));
    AdvanceTo(2.5);
    EXPECT_EQ(album->CurrentVisiblePage(), 0) << "and back past it";
    EXPECT_TRUE(album->LoadedPageObject(0)->ActiveSelf());
    EXPECT_FALSE(album->LoadedPageObject(2)->ActiveSelf());
    CloseAlbum(album);
    EXPECT_TRUE(Session().IsNewSticker("food", 0)) << "a page never shown keeps its marks";
}

}  // namespace
