// The sound and vibration switches of the pause and settings popups, pressed by pointer events in the
// real scenes: each press stores the switch and announces it, the click is heard only while sound is on
// (the sound switch changes first, the settings popup's vibration switch clicks first), and what was
// switched holds across a restart of the game on the same data folder, in both popups.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/GameSettings.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/Pause/PausePopup.h"
#include "game/Popups/Pause/SettingsToggle.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Settings/SettingsPopup.h"
#include "game/Scenes/GameScenes.h"
#include "tests/game/Popups/PopupFlow.h"
#include "tests/game/Tutorial/LessonFlow.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace {

using Cube::Popups::Pause::PausePopup;
using DataModel::GamePrefs;
using Popups::SettingsPopup;

// One run of the game on `folder`: the real scenes as the app registers them.
class GameRun {
  public:
    explicit GameRun(const std::filesystem::path& folder) : engine({.dataDir = folder}) {
        game::RegisterScenes(engine.Scenes());
        engine.LoadSceneNow("GameScene");
        Services::SignalBus->Subscribe<DataModel::Signals::GameSettingsChanged>(
            &announced, std::function<void()>([this] { ++announced; }));
    }
    ~GameRun() { Services::Shutdown(); }

    [[nodiscard]] bool WaitPlaying() {
        auto playing = [] {
            auto* c = engine::SceneManager::Current()->FindObjectOfType<Cube::GameController>();
            return c && c->IsPlaying();
        };
        return testing_game::WaitUntilPlaying(engine, playing);
    }
    bool Press(engine::Component* under, const std::string& name,
               const engine::testing::Where& where = engine::testing::Where::current()) {
        return testing_game::PressButton(engine, testing_game::ButtonAtPath(under, name), where);
    }
    template <class T>
    T* Find() {
        return engine::SceneManager::Current()->FindObjectOfType<T>(true);
    }
    template <class T>
    [[nodiscard]] bool Open() {
        return testing_game::OpenPopup<T>(engine, 0.5) != nullptr;
    }
    [[nodiscard]] bool OpenPause() { return testing_game::OpenPauseFromTopBar(engine, Find<Cube::TopBar>()); }
    // Clicks the mixer started since the last call.
    int ClicksHeard() {
        int n = 0;
        for (const auto& e : engine.GetEngine().GetAudio().History())
            if (e.kind == engine::AudioEventKind::Play && e.clip == "click") ++n;
        engine.GetEngine().GetAudio().ClearHistory();
        return n;
    }
    int Stored(const char* key) { return engine::Prefs::Current()->GetInt(key); }

    engine::testing::HeadlessEngine engine;
    int announced = 0;
};

struct Press {
    const char* button;
    bool sounds, vibra;  // the settings after the press
    int heard;           // clicks heard
};

void CheckPresses(GameRun& run, engine::Component* popup, Cube::Popups::Pause::SettingsToggle* sounds,
                  Cube::Popups::Pause::SettingsToggle* vibra, std::initializer_list<Press> presses) {
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.button) + " to sounds " + (p.sounds ? "on" : "off") + ", vibra " +
                     (p.vibra ? "on" : "off"));
        run.ClicksHeard();
        const int announcedBefore = run.announced;
        ASSERT_TRUE(run.Press(popup, p.button));
        EXPECT_EQ(run.announced, announcedBefore + 1) << "announced once";
        EXPECT_EQ(Services::GameSettings->sounds, p.sounds);
        EXPECT_EQ(Services::GameSettings->vibra, p.vibra);
        EXPECT_EQ(run.Stored(GamePrefs::SOUNDS), p.sounds ? 1 : 0) << "stored at once";
        EXPECT_EQ(run.Stored(GamePrefs::VIBRA), p.vibra ? 1 : 0);
        EXPECT_EQ(sounds->ShowsEnabled(), p.sounds) << "the switch redraws";
        EXPECT_EQ(vibra->ShowsEnabled(), p.vibra);
        EXPECT_EQ(run.ClicksHeard(), p.heard);
    }
}

TEST(SettingsSwitches, EachPressIsStoredAnnouncedAndHeardOnlyWithSoundOnAndHoldsAcrossARestart) {
    engine::testing::TempDir folder;
    {
        GameRun run(folder.Path());
        ASSERT_TRUE(run.WaitPlaying());
        testing_game::FollowLessons(run.engine);  // level 1 holds the pause button back until then
        ASSERT_TRUE(run.OpenPause());
        auto* pause = run.Find<PausePopup>();
        ASSERT_TRUE(pause->SoundsToggle->ShowsEnabled());
        ASSERT_TRUE(pause->VibraToggle->ShowsEnabled());
        CheckPresses(run, pause, pause->SoundsToggle.Get(), pause->VibraToggle.Get(),
                     {
                         {"SoundsToggle", false, true, 0},  // switched off before its click: silent
                         {"VibraToggle", false, false, 0},  // sound is off
                         {"SoundsToggle", true, false, 1},  // switched on: the click is heard
                         {"VibraToggle", true, true, 1},
                         {"SoundsToggle", false, true, 0},
                         {"VibraToggle", false, false, 0},
                     });
    }
    {
        GameRun run(folder.Path());  // the game started again on the same data
        EXPECT_FALSE(Services::GameSettings->sounds);
        EXPECT_FALSE(Services::GameSettings->vibra);
        ASSERT_TRUE(run.WaitPlaying());
        testing_game::FollowLessons(run.engine);  // level 1 holds the pause button back until then
        ASSERT_TRUE(run.OpenPause());
        auto* pause = run.Find<PausePopup>();
        EXPECT_FALSE(pause->SoundsToggle->ShowsEnabled()) << "the pause popup shows the stored switches";
        EXPECT_FALSE(pause->VibraToggle->ShowsEnabled());
        ASSERT_TRUE(run.Press(pause, "ContinueButton"));

        // The room scene's settings popup shows them too; its vibration switch clicks before it switches.
        Services::SignalBus->Fire<Cube::Signals::ShowRoomSceneSignal>();
        for (int i = 0; i < 120 && !run.Find<SettingsPopup>(); ++i) run.engine.Step(1);
        // As the room scene's set-up ends: the loading overlay lets the pointer through.
        Services::SignalBus->Fire<Cube::Signals::LoadingCompleteSignal>();
        run.engine.Advance(1.0);
        ASSERT_TRUE(run.Open<SettingsPopup>());
        auto* settings = run.Find<SettingsPopup>();
        EXPECT_FALSE(settings->SoundsToggle->ShowsEnabled());
        EXPECT_FALSE(settings->VibraToggle->ShowsEnabled());
        CheckPresses(run, settings, settings->SoundsToggle.Get(), settings->VibraToggle.Get(),
                     {
                         {"VibraToggle", false, true, 0},
                         {"SoundsToggle", true, true, 1},
                         {"VibraToggle", true, false, 1},  // clicked while sound is on, then switched
                     });
        ASSERT_TRUE(run.Press(settings, "CloseButton"));
        EXPECT_FALSE(Cube::Popups::PopupsManager::Instance->IsShowed<SettingsPopup>());
    }
    {
        GameRun run(folder.Path());
        EXPECT_TRUE(Services::GameSettings->sounds);
        EXPECT_FALSE(Services::GameSettings->vibra);
    }
}

TEST(SettingsSwitches, APopupGoneWithItsSceneNoLongerHearsTheSettings) {
    using DataModel::Signals::GameSettingsChanged;
    engine::testing::TempDir folder;
    GameRun run(folder.Path());
    ASSERT_TRUE(run.WaitPlaying());
    testing_game::FollowLessons(run.engine);  // level 1 holds the pause button back until then
    engine::Ref<PausePopup> pause(run.Find<PausePopup>());
    ASSERT_TRUE(Services::SignalBus->IsSubscribed<GameSettingsChanged>(pause.Get()));
    Services::GameSettings->SetSounds(false);
    EXPECT_FALSE(pause->SoundsToggle->ShowsEnabled()) << "a closed popup redraws too";
    const size_t listeners = Services::SignalBus->SubscriberCount<GameSettingsChanged>();

    // Each scene's popup goes with it: one listener in place of the other, never both.
    for (const char* scene : {"SceneRooms", "GameScene", "SceneRooms"}) {
        SCOPED_TRACE(scene);
        run.engine.LoadSceneNow(scene);
        run.engine.Step(2);
        EXPECT_EQ(Services::SignalBus->SubscriberCount<GameSettingsChanged>(), listeners);
    }
    EXPECT_FALSE(pause) << "the pause popup went with its scene";
    Services::GameSettings->SetSounds(true);
    EXPECT_TRUE(run.Find<SettingsPopup>()->SoundsToggle->ShowsEnabled());
}

}  // namespace
