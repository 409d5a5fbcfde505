/*
 * Checks audio output on two levels. FillAudio is called directly on a byte buffer, so the mix can
 * be compared sample by sample with no device involved, and SdlAudio is opened on a driver picked
 * through an SDL hint, with the mixer attached to it. In both, an End event in the mixer's history
 * is the sign that a clip ran out, whether the callback, Advance or the device thread consumed it.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

bool Has(const std::vector<AudioEvent>& history, AudioEventKind kind, const std::string& clip) {
    return std::any_of(history.begin(), history.end(),
                       [&](const AudioEvent& e) { return e.kind == kind && e.clip == clip; });
}

// Picks the audio driver for one test and puts the default back afterwards.
class ScopedAudioDriver {
  public:
    // Must be built before SdlAudio::Open, which is when the driver is chosen. Override priority
    // lets the name win even over a driver set in the environment.
    explicit ScopedAudioDriver(const char* name) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    }
    ~ScopedAudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

// A one-channel clip, so the sample count equals the frame count and it lasts frames / rate
// seconds.
std::shared_ptr<AudioClip> Constant(const char* name, float value, int frames, int rate) {
    auto clip =
        std::make_shared<AudioClip>(1, rate, std::vector<float>(static_cast<std::size_t>(frames), value));
    clip->SetName(name);
    return clip;
}

TEST(SdlAudioCallback, MixesWholeFramesOfTheDeviceFormatAndSilencesTheRest) {
    AudioMixer mixer;
    mixer.AttachDevice(8000, 2);
    // Sample 0.5 at volume 0.5 gives 0.25. Four mono frames go to both channels, so samples 0 to 7
    // carry sound and 8 to 15 are silent.
    mixer.Start(Constant("tone", 0.5f, 4, 8000), 0.5f, false, "Speaker");
    AudioTarget target{&mixer, 2};

    // Eight stereo frames and three stray bytes that make no frame.
    std::vector<Uint8> bytes(8 * 2 * sizeof(float) + 3, 0xFF);
    // The buffer starts as 0xFF, so a byte the callback left untouched would show up, including
    // the three after the 64 that hold whole frames.
    FillAudio(&target, bytes.data(), static_cast<int>(bytes.size()));
    std::vector<float> samples(16);
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_FLOAT_EQ(samples[i], i < 8 ? 0.25f : 0.0f) << "sample " << i;
    for (std::size_t i = 16 * sizeof(float); i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;

    // The device consumed the clip: it ended without any Advance.
    EXPECT_TRUE(Has(mixer.History(), AudioEventKind::End, "tone"));
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

TEST(SdlAudioCallback, WithoutAMixerItWritesSilence) {
    std::vector<Uint8> bytes(64, 0xFF);
    AudioTarget empty;
    for (void* target : {static_cast<void*>(nullptr), static_cast<void*>(&empty)}) {
        // Filled again for each target, as the previous pass left zeros that would hide a callback
        // writing nothing.
        std::fill(bytes.begin(), bytes.end(), Uint8{0xFF});
        FillAudio(target, bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](Uint8 b) { return b == 0; }));
    }
}

TEST(SdlAudio, AMissingDriverIsAWarningAndTheMixerKeepsItsOwnClock) {
    ScopedAudioDriver driver("no-such-driver");
    ScopedLogCapture log;
    AudioMixer mixer;
    SdlAudio audio;
    EXPECT_FALSE(audio.Open(mixer));
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "runs silent"));
    EXPECT_FALSE(mixer.HasDevice());
    mixer.Start(Constant("tone", 0.5f, 80, 8000), 1.0f, false, "Speaker");
    // The clip lasts 80 / 8000 = 10 ms, so a 20 ms step runs past its end.
    mixer.Advance(0.02);
    EXPECT_TRUE(Has(mixer.History(), AudioEventKind::End, "tone"));
}

// The dummy driver runs the callback on its own thread at the device's pace, as a real card does.
TEST(SdlAudioThread, TheDeviceThreadPlaysAClipOutAndCloseDetaches) {
    ScopedAudioDriver driver("dummy");
    AudioMixer mixer;
    SdlAudio audio;
    if (!audio.Open(mixer)) GTEST_SKIP() << "SDL has no dummy audio driver here";
    ASSERT_TRUE(mixer.HasDevice());
    EXPECT_GT(audio.SampleRate(), 0);
    EXPECT_GT(audio.Channels(), 0);

    mixer.Start(Constant("blip", 0.5f, 480, 48000), 1.0f, false, "Speaker");  // 10 ms
    // The device thread consumes the clip in real time. The deadline turns a stalled device into a
    // failed check below instead of an endless wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.PlayingCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(Has(mixer.History(), AudioEventKind::End, "blip"));

    audio.Close();
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_FALSE(mixer.HasDevice());
    audio.Close();  // twice is harmless
}

}  // namespace
}  // namespace engine::sdl
