/*
 * Checks the sound sources that play through the engine's mixer, mostly by reading the mixer's
 * history of play, stop and end events. The first two tests go the whole way, from a signal on the
 * bus through the booted sound player to the mixer. The last two make sources by hand, to see what
 * they do with a bad clip and after their game object is gone.
 */
#include "game/Sounds/EngineSoundSource.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "game/DataModel/GameSettings.h"
#include "game/Sounds/SoundsService.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace testing_game;
using engine::AudioEvent;
using engine::AudioEventKind;
using Sounds::EngineSoundSource;
using Sounds::Signals::PlaySoundSignal;

class EngineSounds : public BootedGame {
  protected:
    void SetUp() override {
        Boot();
        // Cleared after Boot, so the tests count only the events they cause themselves.
        Mixer().ClearHistory();
    }
    engine::AudioMixer& Mixer() { return engine.GetEngine().GetAudio(); }
    // Picks the events of one kind out of the mixer's history, oldest first, as copies that later
    // sounds do not change.
    std::vector<AudioEvent> Events(AudioEventKind kind) {
        std::vector<AudioEvent> out;
        for (const auto& e : Mixer().History())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
};

TEST_F(EngineSounds, TheBootedPlayerPlaysItsClipsThroughTheEngineMixer) {
    for (const char* name : {"pick", "click", "win", "coins"}) Bus().Fire(PlaySoundSignal(name));
    const auto plays = Events(AudioEventKind::Play);
    // The loop below indexes both lists by the same i, so their lengths have to agree first.
    ASSERT_EQ(plays.size(), 4u);
    const std::vector<std::pair<std::string, float>> expected{
        {"pick", 0.9f}, {"click", 0.8f}, {"win", 1.0f}, {"coins", 0.7f}};
    for (std::size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].clip, expected[i].first);
        EXPECT_FLOAT_EQ(plays[i].volume, expected[i].second) << expected[i].first;
        EXPECT_EQ(plays[i].source, "SoundsService");
        EXPECT_FALSE(plays[i].loop);
    }
    // The clips are short effects: a few seconds of frames play them all out.
    engine.Advance(5.0);
    // End rather than Stop: each clip ran out by itself and nobody cut it off.
    EXPECT_EQ(Events(AudioEventKind::End).size(), 4u);
    EXPECT_EQ(Mixer().PlayingCount(), 0u);
}

TEST_F(EngineSounds, SwitchingSoundsOffStopsTheVoices) {
    Bus().Fire(PlaySoundSignal("win"));
    ASSERT_EQ(Mixer().PlayingCount(), 1u);
    Services::GameSettings->SetSounds(false);
    // No frame is stepped after the switch, so the voice has to stop inside the SetSounds call.
    EXPECT_EQ(Mixer().PlayingCount(), 0u);
    EXPECT_EQ(Events(AudioEventKind::Stop).size(), 1u);
    Bus().Fire(PlaySoundSignal("win"));
    // Still the one play from before: a request made while sounds are off does not reach the
    // mixer.
    EXPECT_EQ(Events(AudioEventKind::Play).size(), 1u);
}

TEST_F(EngineSounds, AClipThatDoesNotLoadIsAnErrorAndPlaysNothing) {
    struct Case {
        const char* path;
        const char* message;
    };
    // Two ways to fail: a path that climbs out of the content folder or is absolute is refused as
    // a path, while one inside the folder is tried and does not load.
    const Case cases[] = {
        {"sounds/no-such.wav", "did not load"},
        {"../sounds/click.wav", "not a path inside the content folder"},
        {"/etc/passwd", "not a path inside the content folder"},
        {"config/GameMeta.json", "did not load"},  // a file, but no sound
    };
    engine::GameObject* owner = engine.Scenes().ActiveScene().CreateGameObject("Speaker");
    for (const auto& c : cases) {
        engine::ScopedLogCapture log;
        EngineSoundSource source(*owner);
        source.SetClip(c.path);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.path)) << c.path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.path;
        // The error belongs to SetClip; playing a source left without a clip must then do nothing.
        source.Play();
        EXPECT_FALSE(source.IsPlaying()) << c.path;
    }
    // Looks at the history and not only at the playing count, so even a sound that started and
    // stopped at once would be noticed.
    EXPECT_TRUE(Mixer().History().empty());
}

TEST_F(EngineSounds, TheSourceFollowsItsObjectAndOutlivesNothing) {
    engine::GameObject* owner = engine.Scenes().ActiveScene().CreateGameObject("Speaker");
    // The factory is kept past the life of its owner on purpose; it is called once while the
    // object lives and once after it is destroyed.
    auto factory = EngineSoundSource::FactoryOn(*owner);
    auto source = factory();
    source->SetClip("sounds/win.wav");
    // A looping sound does not run out by itself, so the silence after the reset can only come
    // from the source going away.
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source.reset();  // the row goes: its sound stops with it
    EXPECT_EQ(Mixer().PlayingCount(), 0u);

    engine::Object::Destroy(owner);
    // One frame lets the destruction take effect before the factory is asked again.
    engine.Step();
    auto late = factory();  // the object is gone: a silent source, no crash
    late->SetClip("sounds/win.wav");
    late->Play();
    EXPECT_EQ(Mixer().PlayingCount(), 0u);
}

}  // namespace
