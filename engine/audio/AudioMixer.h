#pragma once
// The engine's sound output. Audio sources start and stop voices here; a sound device pulls mixed samples.
//
// Who moves playback on:
//   - no device attached (headless, tests): Advance(seconds), which the engine calls once per frame with the
//     frame's unscaled time, so a clip ends after its length of virtual time whatever the time scale;
//   - a device attached (the window backend): Mix(), called from the device's audio thread, consumes the
//     samples it mixes; Advance then only moves the clock used to stamp the history.
// Every play, stop and end is kept in History() so tests can see what would have been heard.
//
// Thread safety: everything locks one mutex (Mix runs on the device thread).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioEventKind { Play, Stop, End };

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;    // the clip's name
    std::string source;  // the name of the source's object
    float volume = 1.0f;
    bool loop = false;
    double time = 0.0;  // the mixer's clock, seconds
};

using AudioVoiceId = std::uint64_t;

class AudioMixer {
  public:
    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer the running engine installed; null when none.
    static AudioMixer* Current();
    static void SetCurrent(AudioMixer* mixer);

    // Starts `clip` from its beginning; 0 (nothing started) for a null or empty clip.
    AudioVoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop, std::string source);
    // Stops a voice (recorded when it was playing); unknown ids are ignored.
    void Stop(AudioVoiceId voice);
    bool IsPlaying(AudioVoiceId voice) const;
    // Seconds into the clip; 0 for a voice that is not playing.
    double Position(AudioVoiceId voice) const;
    void SetVolume(AudioVoiceId voice, float volume);
    void SetLoop(AudioVoiceId voice, bool loop);
    std::size_t PlayingCount() const;

    void Advance(double seconds);

    // The device's format; from then on Mix() drives playback.
    void AttachDevice(int sampleRate, int channels);
    void DetachDevice();
    bool HasDevice() const;
    // Fills `frames` interleaved frames of the attached device's format (silence without a device or voice).
    void Mix(float* out, std::size_t frames);

    std::vector<AudioEvent> History() const;
    void ClearHistory();
    // The history keeps the newest entries up to this many (a long run would otherwise grow without bound).
    static constexpr std::size_t kHistoryLimit = 4096;

  private:
    struct Voice {
        AudioVoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double frame = 0.0;  // position in clip frames
        float volume = 1.0f;
        bool loop = false;
        std::string source;
    };

    void Record(AudioEventKind kind, const Voice& voice);
    const Voice* Find(AudioVoiceId id) const;
    Voice* Find(AudioVoiceId id);
    // Moves `voice` on by `frames` clip frames; false when a non-looping voice has reached its end.
    static bool Move(Voice& voice, double frames);

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    std::vector<AudioEvent> history;
    AudioVoiceId nextId = 1;
    double clock = 0.0;
    int deviceRate = 0;
    int deviceChannels = 0;
};

}  // namespace engine
