// The pause popup on the real puzzle scene, headless, pressed only through injected pointer events: the
// top bar's pause button pauses the puzzle and Continue ends the pause within the press; Restart sets the
// level up again; Home leads to the room scene and shows only from the configured level; the privacy link
// (an empty one is skipped) and the consent button (consent region only).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/Pause/PausePopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Settings/SettingsPopup.h"
#include "game/Scenes/GameScenes.h"
#include "tests/game/Popups/PopupFlow.h"
#include "tests/game/Tutorial/LessonFlow.h"

namespace {

using Cube::Popups::Pause::PausePopup;
using namespace Cube::Signals;

// Plays the puzzle at a chosen level and records the pause changes and interstitial requests in
// the order they are fired, so that a test can compare the whole sequence and notice an extra
// signal.
class PausePopupFlow : public testing_game::PopupScene {
  protected:
    void Play(int level, std::shared_ptr<const GameMeta> meta = ContentMeta()) {
        // The level and the rating mark go into the store before StartScene, so that the game
        // starts with them.
        Store().SetInt(DataModel::GamePrefs::LEVEL, level);
        Store().SetInt(DataModel::GamePrefs::RATED, 1);  // no rate-us popup over the level (level 4 asks)
        game::RegisterScenes(engine.Scenes());           // "SceneRooms" as the app has it
        StartScene(std::move(meta));
        // The address of the vector serves as the subscriber's identity on the bus; the lambda
        // only appends to it.
        Bus().Subscribe<ChangePauseSignal>(
            &pauses, std::function<void(const ChangePauseSignal*)>(
                         [this](const ChangePauseSignal* s) { pauses.push_back(s->value()); }));
        Bus().Subscribe<Ads::ShowInterstitialAdsSignal>(
            &interstitials, std::function<void(const Ads::ShowInterstitialAdsSignal*)>(
                                [this](const Ads::ShowInterstitialAdsSignal* s) {
                                    // Kept as plain ints, so a test casts the placement it expects
                                    // in the same way.
                                    interstitials.push_back(static_cast<int>(s->Action().Placement()));
                                }));
        ASSERT_TRUE(WaitPlaying());
        testing_game::FollowLessons(engine);  // level 1's lessons hold the pause button back
    }
    // Looks the button up by its path below the component, so a nested one needs its full path,
    // such as "ManagePrivacy/ManageButton". The function of the same name in testing_game searches
    // at any depth instead.
    static engine::ui::Button* ButtonNamed(engine::Component* under, const std::string& name) {
        return testing_game::ButtonAtPath(under, name);
    }
    Cube::Popups::PopupsManager& Popups() { return *Cube::Popups::PopupsManager::Instance; }
    PausePopup* Pause() { return engine::SceneManager::Current()->FindObjectOfType<PausePopup>(true); }
    // The pause button, then the popup's scale-in.
    [[nodiscard]] bool OpenPause() {
        // False when the press does not reach the button or the popup is not open 0.5 s later, so
        // callers assert on it before they use Pause().
        return testing_game::OpenPauseFromTopBar(engine, Controller().TopBar.Get());
    }
    engine::ui::Button* PauseButton(const std::string& name) { return ButtonNamed(Pause(), name); }

    std::vector<bool> pauses;
    std::vector<int> interstitials;
};

TEST_F(PausePopupFlow, ThePauseButtonPausesThePuzzleAndContinueEndsThePauseWithinThePress) {
    Play(1);
    Cube::TopBar& bar = *Controller().TopBar;
    const int seconds = bar.AllTime();
    ASSERT_TRUE(OpenPause());
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // A clock that ignored the time scale would gain five seconds here.
    engine.Advance(5.0);
    EXPECT_EQ(bar.AllTime(), seconds) << "the level's clock stands while paused";
    EXPECT_FALSE(Pause()->GoHomeButton->ActiveSelf()) << "no Home below HomeButtonStartLevel";

    // The pause button under the open popup is covered: the popup stays the only one.
    ASSERT_TRUE(PressCovered(ButtonNamed(Controller().TopBar.Get(), "PauseButton")));
    EXPECT_EQ(Popups().OpenWindows().size(), 1u);

    ASSERT_TRUE(Press(PauseButton("ContinueButton")));
    EXPECT_FALSE(Popups().IsShowed<PausePopup>());
    // No time is advanced between the press and these checks, so the pause has to end in the
    // frames that handle the press, not after a closing animation.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Continue requests its interstitial under the placement "restart", although the level goes
    // on. The single entry also shows that opening the popup requested none.
    EXPECT_EQ(interstitials, std::vector<int>{static_cast<int>(Ads::InterstitialAdsPlacement::restart)});
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    engine.Advance(2.0);
    // A lower bound, because the frames spent on the press may add to the two seconds advanced.
    EXPECT_GE(bar.AllTime(), seconds + 2) << "and runs again";
    EXPECT_TRUE(Controller().IsPlaying());

    // Opened again: the same popup object, reused.
    ASSERT_TRUE(OpenPause());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));
}

TEST_F(PausePopupFlow, RestartSetsTheLevelUpAgainAndHomeLeadsToTheRoomScene) {
    // Taken from the configuration so that the test follows it. The bound is inclusive: Home shows
    // on exactly this level, while the test above finds it hidden on level 1.
    const int level = ContentMeta()->HomeButtonStartLevel;
    Play(level);
    // The counters are set up before the presses, as they have to be listening when the signals
    // are fired.
    int* restarts = Count<RestartGameFromMenuSignal>();
    int* rooms = Count<ShowRoomSceneSignal>();
    // Lets the clock reach at least 5, so that a reading of 2 or less after the restart can only
    // come from a reset.
    engine.Advance(5.0);
    ASSERT_GE(Controller().TopBar->AllTime(), 5);
    ASSERT_TRUE(OpenPause());
    EXPECT_TRUE(Pause()->GoHomeButton->ActiveSelf()) << "Home from HomeButtonStartLevel on";
    ASSERT_TRUE(Press(PauseButton("RestartButton")));
    EXPECT_EQ(*restarts, 1);
    EXPECT_FALSE(Popups().IsShowed<PausePopup>());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Services::GameDataModel->level, level) << "the same level again";
    // Not 0, because WaitPlaying advances one more second for the overlay once the puzzle plays.
    EXPECT_LE(Controller().TopBar->AllTime(), 2) << "its clock from 0 (and the overlay's fade)";

    ASSERT_TRUE(OpenPause());
    ASSERT_TRUE(Press(PauseButton("GoHomeButton")));
    EXPECT_EQ(*rooms, 1);
    EXPECT_FALSE(Popups().IsShowed<PausePopup>());
    // Waits for the scene change for at most 120 frames and stops as soon as the room scene is
    // active. If it never comes, the name check below fails instead of the loop running on.
    for (int i = 0; i < 120 && engine::SceneManager::Current()->ActiveScene().Name() != "SceneRooms"; ++i)
        engine.Step(1);
    EXPECT_EQ(engine::SceneManager::Current()->ActiveScene().Name(), "SceneRooms");
    // Leaving through Home has to end the pause as well, or the room scene would start with its
    // scaled time standing still.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// One scene per case: the configuration and the SDK's region are read once per run.
class PrivacyCase : public PausePopupFlow {
  protected:
    // One full run: start with the given link and region, open the pause popup, press the privacy
    // button, use the consent button where it is shown, and continue. Neither button may close the
    // popup on the way.
    void Check(const std::string& link, engine::sdk::ConsentGeography geography) {
        // The settings are copied, changed in one field and written back, which has to happen
        // before Play because the region is read during the run's start.
        auto settings = engine.GetEngine().GetSdk().Settings();
        settings.Ads.Geography = geography;
        engine.GetEngine().GetSdk().Core().SetSettings(settings);
        // Works on a copy, so the shared content configuration keeps its own link.
        auto meta = std::make_shared<GameMeta>(*ContentMeta());
        meta->PolicyLink = link;
        Play(1, meta);
        ASSERT_TRUE(OpenPause());

        auto* app = engine::ApplicationServices::Current();
        ASSERT_NE(app, nullptr);
        // Compared with the count before the press, so a link opened earlier in the run would not
        // matter.
        const size_t opened = app->OpenedUrls().size();
        // Starts right before the press, so the warning found below comes from the press and not
        // from the start of the game.
        engine::ScopedLogCapture log;
        ASSERT_TRUE(Press(PauseButton("PrivacyButton")));
        if (link.empty()) {
            EXPECT_EQ(app->OpenedUrls().size(), opened) << "an empty link opens nothing";
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                     "Privacy: no PolicyLink is configured; nothing to open"));
        } else {
            ASSERT_EQ(app->OpenedUrls().size(), opened + 1);
            EXPECT_EQ(app->OpenedUrls().back().url, link);
        }
        EXPECT_TRUE(Popups().IsShowed<PausePopup>()) << "the popup stays open";

        const bool inRegion = geography == engine::sdk::ConsentGeography::InRegion;
        EXPECT_EQ(Pause()->ManagePrivacy->ActiveSelf(), inRegion);
        if (inRegion) {
            ASSERT_TRUE(Press(PauseButton("ManagePrivacy/ManageButton")));
            engine.Step(2);
            EXPECT_TRUE(engine::sdk::AdsSdk::Current()->IsConsentDialogShowing());
            EXPECT_TRUE(Popups().IsShowed<PausePopup>());
            // The dialog is answered before Continue is pressed, so that it no longer stands over
            // the popup.
            engine::sdk::AdsSdk::Current()->AnswerConsentDialog();
            engine.Step(2);
        }
        ASSERT_TRUE(Press(PauseButton("ContinueButton")));
        EXPECT_FALSE(Popups().IsShowed<PausePopup>());
    }
};

TEST_F(PrivacyCase, InTheRegionTheLinkOpensAndTheConsentButtonShowsItsDialog) {
    Check("https://example.org/privacy", engine::sdk::ConsentGeography::InRegion);
}

TEST_F(PrivacyCase, OutsideTheRegionThereIsNoConsentButtonAndAnEmptyLinkIsSkippedWithAWarning) {
    // The empty link and the outside region share one run because they concern different buttons,
    // and each is checked by its own branch in Check.
    Check("", engine::sdk::ConsentGeography::Outside);
}

}  // namespace
