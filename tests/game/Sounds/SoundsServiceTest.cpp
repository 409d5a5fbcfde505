/*
 * Checks the rules of the sound player with silent sources that only count their plays. Requests
 * go over the bus by name, and the tests read the matching row's source to see whether it played,
 * restarted or stopped. Music has an extra condition: it must first be loaded by a routine, which
 * RunMusicLoader drives frame by frame against a web request manager of its own. The last test
 * loads the scene twice and expects a single player.
 */
#include "game/Sounds/SoundsService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/routine/Routine.h"
#include "engine/web/WebRequest.h"

#include "game/DataModel/GameSettings.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace testing_game;
using Sounds::SilentSoundSource;
using Sounds::SoundsService;
using Sounds::Signals::PlaySoundSignal;

// The player's own rules, on silent sources that count their plays (the engine-backed rows are tested with
// the adapter).
class SoundPlayer : public BootedGame {
  protected:
    // Builds its own scene instead of calling Boot, so that the player gets the default table with
    // its silent sources. Services is created before the player.
    void SetUp() override {
        auto meta = TestMeta();
        engine.Scenes().RegisterScene("GameScene", [meta](engine::Scene& scene) {
            scene.CreateGameObject("Services")->AddComponent<Services>(meta);
            scene.CreateGameObject("SoundsService")->AddComponent<SoundsService>(game::DefaultSoundTable());
        });
        engine.LoadSceneNow("GameScene");
    }
    // The cast is unchecked and holds only because SetUp fills the table with silent sources; rows
    // with another kind of source would make it undefined behaviour. An unknown name throws, which
    // fails the test instead of handing back a null.
    SilentSoundSource& Source(const std::string& name) {
        for (auto& row : SoundsService::instance->Sounds)
            if (row.Name == name) return static_cast<SilentSoundSource&>(*row.Source);
        throw std::runtime_error("no row " + name);
    }
    void Request(const char* name) { Bus().Fire(PlaySoundSignal(name)); }

    // Runs the music loader against a streamed-assets folder of the test's own, holding `bytes` as
    // Audio/bg_music (no file when none).
    void RunMusicLoader(const std::optional<std::string>& bytes) {
        // Declared before the manager that reads from it, so the folder is removed only after the
        // manager is gone.
        engine::testing::TempDir streamed("music-loader-");
        if (bytes) {
            std::filesystem::create_directories(streamed.Path() / "Audio");
            std::ofstream(streamed.Path() / "Audio" / "bg_music", std::ios::binary) << *bytes;
        }
        engine::WebRequestManager web(streamed.Path());
        // The loader's request goes to whichever manager is current, so the test's own one has to
        // be set before the routine starts.
        engine::WebRequestManager::SetCurrent(&web);
        engine::StartRoutine(SoundsService::instance.Get(), SoundsService::instance->GetBGSoundWeb());
        EXPECT_FALSE(SoundsService::instance->BgLoaded()) << "never inside the call";
        for (int frame = 0; frame < 3; ++frame) {
            // Pumping before the step lets the routine see a finished request in the same frame.
            // Three rounds are all the loader gets.
            web.Pump();
            engine.Step();
        }
        EXPECT_EQ(web.PendingCount(), 0u);
        // The manager above is a local and dies on return, so the engine's own one must be current
        // again by then.
        engine::WebRequestManager::SetCurrent(&engine.GetEngine().GetWeb());
    }
    // Returns the raw bytes of a real sound file, or an empty string when it cannot be opened.
    // RunMusicLoader stores them under a name without an extension.
    static std::string Wav() {
        std::ifstream in(engine::Paths::ContentDir() / "sounds" / "click.wav", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SoundPlayer, PlaysByNameRestartingTheRowsOwnSource) {
    Request("click");
    Request("click");
    Request("pick");
    Request("Click");  // names are case-sensitive: no such row
    // Two plays from two requests on one source; the request for "Click" added none.
    EXPECT_EQ(Source("click").Plays(), 2);
    EXPECT_TRUE(Source("click").IsPlaying());
    EXPECT_TRUE(Source("pick").IsPlaying());
    EXPECT_EQ(Source("click").Clip(), "sounds/click.wav");
}

TEST_F(SoundPlayer, SoundsOffPlaysNothingAndStopsWhatPlays) {
    Request("click");
    Request("pick");
    Services::GameSettings->SetSounds(false);
    EXPECT_FALSE(Source("click").IsPlaying());
    EXPECT_FALSE(Source("pick").IsPlaying());
    Request("click");
    EXPECT_EQ(Source("click").Plays(), 1);
}

TEST_F(SoundPlayer, MusicPlaysOnlyOnceLoadedAndIsNotRestarted) {
    Request("bg");
    EXPECT_EQ(Source("bg").Plays(), 0);
    Services::GameSettings->SetSounds(false);
    // Switching sounds back on normally starts the music, as the end of this test shows, so the
    // case before loading needs its own check.
    Services::GameSettings->SetSounds(true);  // not loaded: switching back on starts nothing
    EXPECT_EQ(Source("bg").Plays(), 0);

    engine::ScopedLogCapture log;
    RunMusicLoader(Wav());
    EXPECT_TRUE(SoundsService::instance->BgLoaded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "background music loaded"));
    EXPECT_TRUE(Source("bg").Clip().ends_with("bg_music"));
    // Nobody asked for "bg" since the load began, so this play was started by the loading itself.
    EXPECT_EQ(Source("bg").Plays(), 1);
    EXPECT_TRUE(Source("bg").Loop());
    Request("bg");  // already playing: left alone
    EXPECT_EQ(Source("bg").Plays(), 1);
    Services::GameSettings->SetSounds(false);
    Services::GameSettings->SetSounds(true);
    // Switching off stopped the music and switching on started it again, which takes the count
    // from 1 to 2.
    EXPECT_EQ(Source("bg").Plays(), 2);
}

TEST_F(SoundPlayer, AMusicFileThatIsMissingOrNoSoundIsOneErrorAndLeavesTheMusicUnloaded) {
    // The first case has no file, so the request itself fails. In the second the file arrives but
    // its bytes are no sound, so the failure comes only after the download.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "Unable to load audio due to 404 - "},
        {std::string("not a sound"), "is no sound this game plays"},
    };
    ASSERT_FALSE(Wav().empty());
    for (const auto& [bytes, line] : cases) {
        SCOPED_TRACE(line);
        engine::ScopedLogCapture log;
        RunMusicLoader(bytes);
        // Exactly one line for each failure, so the same fault is not reported again by a later
        // step.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line));
        EXPECT_FALSE(SoundsService::instance->BgLoaded());
        Request("bg");
        EXPECT_EQ(Source("bg").Plays(), 0);
    }
}

TEST_F(SoundPlayer, ReloadedSceneKeepsOneSoundPlayer) {
    SoundsService* first = SoundsService::instance.Get();
    // Loading again runs the registered setup again and adds a second player, which has to give
    // way to the first one.
    engine.LoadSceneNow("GameScene");
    engine.Step();
    EXPECT_EQ(SoundsService::instance.Get(), first);
    EXPECT_EQ(engine.Scenes().FindObjectsOfType<SoundsService>().size(), 1u);
    Request("click");
    // One request gives one play on the surviving source, so the reload did not leave it answering
    // twice.
    EXPECT_EQ(Source("click").Plays(), 1);
}

}  // namespace
