/*
 * Checks playback through AudioSource components and through AudioMixer directly, with no sound
 * hardware. In the fixture tests, stepping the headless engine runs a frame hook that advances a
 * private mixer, so playing time is counted in frames of 1/60 s. The mixer tests attach a pretend
 * device instead, after which calls to Mix consume the sound, in one test from a second thread.
 * The last test leaves the engine's own mixer in place and checks that frames move it on too.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> NamedSilence(const char* name, double seconds) {
    auto clip = AudioClip::Silence(seconds, 1000);
    clip->SetName(name);
    return clip;
}

// A headless engine whose frames move a mixer of the test's own on by the unscaled frame time.
class AudioSourceTest : public ::testing::Test {
  protected:
    // The engine member is built before this body runs and has already made its own mixer current,
    // so that one is saved and replaced. Sources must find the test's mixer before any of them
    // plays.
    AudioSourceTest() {
        previous = AudioMixer::Current();
        AudioMixer::SetCurrent(&mixer);
        engine.GetEngine().AddFrameHook(FrameStage::AsyncPump,
                                        [this](const FrameInfo& f) { mixer.Advance(f.unscaledDeltaTime); });
        object = GameObject::Create("Sounds");
    }
    // Members are destroyed in reverse order, the mixer before the engine. Restoring the old
    // pointer here keeps the engine's teardown from reaching a mixer that is gone.
    ~AudioSourceTest() override { AudioMixer::SetCurrent(previous); }

    AudioSource* AddSource(std::shared_ptr<AudioClip> clip) {
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
    std::vector<AudioEventKind> Kinds() const {
        std::vector<AudioEventKind> out;
        for (const auto& e : mixer.History()) out.push_back(e.kind);
        return out;
    }

    testing::HeadlessEngine engine;  // 60 frames per second
    AudioMixer mixer;
    AudioMixer* previous = nullptr;
    GameObject* object = nullptr;
};

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndTheClipEndsOnTheVirtualClock) {
    AudioSource* click = AddSource(NamedSilence("click", 0.5));
    click->SetVolume(0.7f);
    click->Play();
    EXPECT_TRUE(click->IsPlaying());
    engine.Step(15);  // 0.25 s
    EXPECT_NEAR(click->Time(), 0.25f, 1e-3);

    click->Play();  // starts over
    EXPECT_FLOAT_EQ(click->Time(), 0.0f);
    // 0.25 + 0.45 = 0.70 s after the first start, beyond the clip's 0.5 s, so the source would be
    // silent by now if the restart had not reset its position.
    engine.Step(27);  // 0.45 s into the second start: past the first start's end
    EXPECT_TRUE(click->IsPlaying());
    // 31 frames are 0.517 s, just past the end of the clip.
    engine.Step(4);
    EXPECT_FALSE(click->IsPlaying());

    click->Play();
    click->Stop();
    EXPECT_FALSE(click->IsPlaying());
    click->Stop();  // stopping a silent source records nothing

    // Restarting a playing source records a Stop before the new Play, while the last Stop on a
    // silent source adds nothing, which leaves six events, oldest first.
    EXPECT_EQ(Kinds(),
              (std::vector<AudioEventKind>{AudioEventKind::Play, AudioEventKind::Stop, AudioEventKind::Play,
                                           AudioEventKind::End, AudioEventKind::Play, AudioEventKind::Stop}));
    const auto history = mixer.History();
    EXPECT_EQ(history[0].clip, "click");
    EXPECT_EQ(history[0].source, "Sounds");
    EXPECT_FLOAT_EQ(history[0].volume, 0.7f);
}

TEST_F(AudioSourceTest, SeveralSourcesPlayTogetherAndLoopingOnesKeepGoingAtTimeScaleZero) {
    AudioSource* music = AddSource(NamedSilence("bg", 0.2));
    music->SetLoop(true);
    AudioSource* pick = AddSource(NamedSilence("pick", 0.1));
    music->Play();
    pick->Play();
    EXPECT_EQ(mixer.PlayingCount(), 2u);

    Time::SetTimeScale(0.0f);  // sound runs on real time
    // Half a second: the 0.2 s loop has gone round twice and is in its third pass, and the 0.1 s
    // sound is over.
    engine.Step(30);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(pick->IsPlaying());
    EXPECT_LT(music->Time(), 0.2f);

    music->SetLoop(false);  // applies to the running sound
    // 12 frames are 0.2 s, a whole clip length, so the end is reached wherever in the loop the
    // sound was.
    engine.Step(12);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndFollowsThePlayingSound) {
    AudioSource* source = AddSource(NamedSilence("click", 1.0));
    for (auto [in, out] : std::vector<std::pair<float, float>>{{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}}) {
        source->SetVolume(in);
        EXPECT_FLOAT_EQ(source->Volume(), out);
    }
    source->Play();
    // NaN fails every comparison, so a plain std::clamp would hand it back unchanged; the source
    // has to turn it into 0.
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
}

// Each block starts the sound again and then makes one change that must silence it, so a failure
// points at that change.
TEST_F(AudioSourceTest, NoClipInactiveDisabledAndDestroyedSourcesAreSilent) {
    ScopedLogCapture log;
    AudioSource* empty = AddSource(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());

    AudioSource* source = AddSource(NamedSilence("click", 1.0));
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Play on an inactive object is refused with a warning rather than kept for later.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled audio source"));
    object->SetActive(true);

    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);

    source->Play();
    source->SetClip(NamedSilence("other", 1.0));  // a new clip stops the old one
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    Object::DestroyImmediate(object);
    // The source went with its object and must not be touched any more, so the mixer is asked
    // instead.
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

// Two voices of the same 0.5 samples at volumes 0.5 and 1.0 add up to 0.25 + 0.5 = 0.75 on both
// channels. Four clip frames at 100 Hz fill eight device frames at 200 Hz.
TEST(AudioMixer, MixesMonoIntoStereoWithVolumeAndEndsWhenTheDeviceConsumesTheClip) {
    AudioMixer mixer;
    auto clip = std::make_shared<AudioClip>(1, 100, std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f});
    clip->SetName("tone");
    const AudioVoiceId a = mixer.Start(clip, 0.5f, false, "a");
    mixer.Start(clip, 1.0f, false, "b");
    mixer.AttachDevice(200, 2);  // twice the clip's rate: each clip frame feeds two device frames
    // Ten seconds would end a 0.04 s clip many times over, so this shows that Advance no longer
    // moves voices once a device is attached.
    mixer.Advance(10.0);         // the device drives playback now
    EXPECT_TRUE(mixer.IsPlaying(a));

    // Filled with a value no mix gives, so that frames Mix left unwritten would show; the frames
    // after the clip must be zeros.
    std::vector<float> out(2 * 10, -9.0f);
    mixer.Mix(out.data(), 10);
    for (int f = 0; f < 8; ++f) EXPECT_FLOAT_EQ(out[2 * f], 0.75f) << f;
    EXPECT_FLOAT_EQ(out[2 * 7 + 1], 0.75f);
    EXPECT_FLOAT_EQ(out[2 * 8], 0.0f);
    EXPECT_EQ(mixer.PlayingCount(), 0u);

    // Id 0 means nothing was started, here for a null clip and for one without frames.
    EXPECT_EQ(mixer.Start(nullptr, 1.0f, false, "x"), 0u);
    EXPECT_EQ(mixer.Start(AudioClip::Silence(0.0), 1.0f, false, "x"), 0u);
}

TEST(AudioMixerThread, DeviceThreadMixesWhileTheMainThreadStartsAndStops) {
    AudioMixer mixer;
    mixer.AttachDevice(48000, 2);
    // 96 frames, one and a half of the device's 64-frame buffers, so voices end partway through a
    // Mix.
    auto clip = AudioClip::Silence(0.002, 48000);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> buffer(2 * 64);
        while (!done) {
            mixer.Mix(buffer.data(), 64);
            std::this_thread::yield();
        }
    });
    std::vector<AudioVoiceId> looping;
    // Every 50th voice loops, six in all; the other even ones play out on the device thread and
    // the odd ones are stopped, possibly after they have already ended.
    for (int i = 0; i < 300; ++i) {
        const AudioVoiceId v = mixer.Start(clip, 1.0f, i % 50 == 0, "s");
        if (i % 50 == 0)
            looping.push_back(v);
        else if (i % 2)
            mixer.Stop(v);
        // The answer depends on timing and is ignored; the call is there to run against Mix.
        mixer.IsPlaying(v);
    }
    // Looping voices never end by themselves, so the wait below would run into its deadline
    // without this.
    for (AudioVoiceId v : looping) mixer.Stop(v);
    // The device plays the rest out; sleep rather than spin so a sanitizer's scheduler lets it run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (mixer.PlayingCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The device loop leaves only on this flag, so it has to be set before the join.
    done = true;
    device.join();
    EXPECT_EQ(mixer.PlayingCount(), 0u);
    EXPECT_LE(mixer.History().size(), AudioMixer::kHistoryLimit);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AudioInEngine, TheEngineOwnsAMixerThatItsFramesMoveOn) {
    testing::HeadlessEngine engine;
    ASSERT_EQ(AudioMixer::Current(), &engine.GetEngine().GetAudio());
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Silence(0.1));
    source->Play();
    // 5 frames are 0.083 s, inside the 0.1 s clip; two more make 0.117 s, past its end.
    engine.Step(5);
    EXPECT_TRUE(source->IsPlaying());
    engine.Step(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(engine.GetEngine().GetAudio().History().back().kind, AudioEventKind::End);
}

}  // namespace
}  // namespace engine
