// The rate-us popup on the real puzzle scene, headless: opened by the controller on its levels, its stars
// and buttons pressed by injected taps.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTap.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/RateUs/RateUsPopup.h"
#include "game/Statistics/Signals/StatisticsSignals.h"
#include "tests/game/Popups/PopupFlow.h"

namespace {

using Cube::Popups::PopupsManager;
using Cube::Popups::RateUs::RateUsPopup;

// Fixture that drives the popup and records what it reports. StartAt has to run first: it fills
// popup, which Star, Named and LitStars go through, and it sets up the subscription that fills
// ratings.
class RateUs : public testing_game::PopupScene {
  protected:
    // The puzzle at `level`, with whatever the controller opens on it.
    void StartAt(int level) {
        // Stored before the scene starts, because the popup is expected to be open already by the
        // time StartAt returns.
        Store().SetInt(DataModel::GamePrefs::LEVEL, level);
        StartScene(ContentMeta());
        (void)WaitPlaying();  // the loading overlay fades out, the popup has scaled in
        Bus().Subscribe<Statistics::Signals::StatisticsRateUsSignal>(
            this, std::function<void(const Statistics::Signals::StatisticsRateUsSignal*)>(
                      [this](const Statistics::Signals::StatisticsRateUsSignal* s) {
                          if (s) ratings.push_back(s->onRate());
                      }));
        // The test keeps this one reference through a close and a later Show, and reads the
        // popup's fields after both.
        popup =
            engine::Ref<RateUsPopup>(engine::SceneManager::Current()->FindObjectOfType<RateUsPopup>(true));
    }
    bool Open() const { return PopupsManager::Instance && PopupsManager::Instance->IsShowed<RateUsPopup>(); }
    // The index counts from zero, so Star(2) is the third star. The button sits on the same object
    // as the star's image.
    engine::ui::Button* Star(int i) {
        return popup->Stars[i]->GetGameObject()->GetComponent<engine::ui::Button>();
    }
    engine::ui::Button* Named(const char* name) { return testing_game::ButtonNamed(popup.Get(), name); }
    // Searching backwards from position 0 can match only at the start of the address, so links of
    // other kinds are left out.
    std::vector<std::string> StoreLinks() const {
        std::vector<std::string> out;
        for (const auto& u : engine::ApplicationServices::Current()->OpenedUrls())
            if (u.url.rfind("market://", 0) == 0) out.push_back(u.url);
        return out;
    }
    int LitStars() const {
        int lit = 0;
        for (const auto& s : popup->Stars) lit += s->GetSprite() == popup->SelectedStar ? 1 : 0;
        return lit;
    }

    engine::Ref<RateUsPopup> popup;
    std::vector<int> ratings;
};

struct RateRow {
    const char* name;
    std::vector<int> stars;  // pressed in turn
    bool close;              // Close, else Rate
    // Without a value no signal at all is expected, while 0 expects one signal carrying 0, which
    // is what Close sends.
    std::optional<int> reported;
    bool rated, storeLink, stillOpen;
};

// GoogleTest finds this overload by argument type and names a failing row by its text instead of
// dumping its bytes.
void PrintTo(const RateRow& row, std::ostream* os) {
    *os << row.name;
}

const RateRow kRateRows[] = {
    {"no star, Rate: the tip", {}, false, std::nullopt, false, false, true},
    {"three stars", {2}, false, 3, true, false, false},
    {"five stars open the store page", {4}, false, 5, true, true, false},
    {"five then two stars", {4, 1}, false, 2, true, false, false},
    {"one star", {0}, false, 1, true, false, false},
    {"four stars, then Close", {3}, true, 0, false, false, false},
};

class RateUsTable : public RateUs, public ::testing::WithParamInterface<RateRow> {};

TEST_P(RateUsTable, ReportsMarksAndClosesAsTheChoiceSays) {
    const RateRow& row = GetParam();
    StartAt(4);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->Tip->ActiveSelf());
    EXPECT_EQ(LitStars(), 0);
    // The taps go in order and the last one decides: for {4, 1} the fifth star is pressed, then
    // the second, which leaves two lit and reports 2.
    for (int s : row.stars) Tap(Star(s));
    if (!row.stars.empty()) {
        EXPECT_EQ(LitStars(), row.stars.back() + 1) << "stars up to the chosen one";
    }
    Tap(Named(row.close ? "CloseButton" : "RateButton"));
    engine.Step(30);

    // Turns the optional into a list of no or one element, so a single comparison checks both how
    // many signals came and what they carried.
    const std::vector<int> reported = row.reported ? std::vector<int>{*row.reported} : std::vector<int>{};
    EXPECT_EQ(ratings, reported);
    EXPECT_EQ(Services::GameDataModel->GetRated(), row.rated);
    EXPECT_EQ(Store().GetInt(DataModel::GamePrefs::RATED, 0), row.rated ? 1 : 0) << "stored at once";
    const std::vector<std::string> links = StoreLinks();
    const std::vector<std::string> expected =
        row.storeLink ? std::vector<std::string>{"market://details?id=" + engine::Application::Identifier()}
                      : std::vector<std::string>{};
    EXPECT_EQ(links, expected) << "the store page, once";
    EXPECT_EQ(Open(), row.stillOpen);
    if (row.stillOpen) {
        EXPECT_TRUE(popup->Tip->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RateUsTable, ::testing::ValuesIn(kRateRows));

// Rate without a star shows the tip and reports nothing, so the only report is the 0 from Close.
// The second Rate must leave that list as it is, which shows that the earlier choice of the third
// star was dropped.
TEST_F(RateUs, AnotherShowClearsTheChoiceAndTheTipAndClosingAsksAgainLater) {
    StartAt(4);
    Tap(Named("RateButton"));
    Tap(Star(2));
    Tap(Named("CloseButton"));
    engine.Step(30);
    ASSERT_FALSE(Open());
    ASSERT_TRUE(PopupsManager::Instance->Show<RateUsPopup>());
    engine.Advance(0.5);
    EXPECT_EQ(popup->SelectedIndex, -1);
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FALSE(popup->Tip->ActiveSelf());
    Tap(Named("RateButton"));
    EXPECT_TRUE(ratings == std::vector<int>{0}) << "the tip again, nothing more reported";
}

// The strings cover numbers out of range, plain text, an empty string and digits with a stray
// letter or space, so a parser that accepts a partly numeric string fails here. The earlier choice
// of index 1 survives them, and Rate then reports 2.
TEST_F(RateUs, AStarIndexThatIsNotZeroToFourIsIgnoredWithAWarning) {
    StartAt(4);
    Tap(Star(1));
    for (const char* bad : {"5", "-1", "7", "x", "", "2a", " 3"}) {
        // A new capture for each string, so a warning from the previous one cannot satisfy this
        // check.
        engine::ScopedLogCapture log;
        popup->OnStarSelected(bad);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not 0 to 4")) << bad;
        EXPECT_EQ(popup->SelectedIndex, 1) << bad;
    }
    Tap(Named("RateButton"));
    EXPECT_EQ(ratings, std::vector<int>{2});
}

}  // namespace
