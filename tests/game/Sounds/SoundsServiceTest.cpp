#include "game/Sounds/SoundsService.h"

#include <gtest/gtest.h>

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
    void SetUp() override {
        auto meta = TestMeta();
        engine.Scenes().RegisterScene("GameScene", [meta](engine::Scene& scene) {
            scene.CreateGameObject("Services")->AddComponent<Services>(meta);
            scene.CreateGameObject("SoundsService")->AddComponent<SoundsService>(game::DefaultSoundTable());
        });
        engine.LoadSceneNow("GameScene");
    }
    SilentSoundSource& Source(const std::string& name) {
        for (auto& row : SoundsService::instance->Sounds)
            if (row.Name == name) return static_cast<SilentSoundSource&>(*row.Source);
        throw std::runtime_error("no row " + name);
    }
    void Request(const char* name) { Bus().Fire(PlaySoundSignal(name)); }
};

TEST_F(SoundPlayer, PlaysByNameRestartingTheRowsOwnSource) {
    Request("click");
    Request("click");
    Request("pick");
    Request("Click");  // names are case-sensitive: no such row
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
    Services::GameSettings->SetSounds(true);  // not loaded: switching back on starts nothing
    EXPECT_EQ(Source("bg").Plays(), 0);

    SoundsService::instance->SetBgClip("StreamingAssets/Audio/bg_music");
    EXPECT_EQ(Source("bg").Plays(), 1);
    EXPECT_TRUE(Source("bg").Loop());
    Request("bg");  // already playing: left alone
    EXPECT_EQ(Source("bg").Plays(), 1);
    Services::GameSettings->SetSounds(false);
    Services::GameSettings->SetSounds(true);
    EXPECT_EQ(Source("bg").Plays(), 2);
}

TEST_F(SoundPlayer, ReloadedSceneKeepsOneSoundPlayer) {
    SoundsService* first = SoundsService::instance.Get();
    engine.LoadSceneNow("GameScene");
    engine.Step();
    EXPECT_EQ(SoundsService::instance.Get(), first);
    EXPECT_EQ(engine.Scenes().FindObjectsOfType<SoundsService>().size(), 1u);
    Request("click");
    EXPECT_EQ(Source("click").Plays(), 1);
}

}  // namespace
