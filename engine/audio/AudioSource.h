#pragma once
// Plays one clip at a time through the current AudioMixer. Play() always starts the clip from its
// beginning (a sound asked for again while it plays starts over); different sources play at once.
// A source stops when its object is deactivated, the component is disabled or destroyed.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> value);
    float Volume() const { return volume; }
    // Clamped to 0..1 (non-finite values give 0); applies to the sound already playing.
    void SetVolume(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);

    // Starts the clip from the beginning. Nothing happens without a clip; a source that is not active and
    // enabled warns and plays nothing; without an installed mixer it warns.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip (0 when not playing).
    float Time() const;

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The mixer that holds our voice, if it is still the current one.
    AudioMixer* LiveMixer() const;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    AudioVoiceId voice = 0;
    AudioMixer* voiceMixer = nullptr;  // compared with Current() only, never used once replaced
};

}  // namespace engine
