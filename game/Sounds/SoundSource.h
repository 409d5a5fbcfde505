#pragma once
// What the sound player needs of an audio source: one per row of the sound table. The game plays through
// EngineSoundSource (engine audio); SilentSoundSource only keeps the play state, for a player given no
// factory and for tests of the player's own rules.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Sounds {

class ISoundSource {
  public:
    virtual ~ISoundSource() = default;
    // The clip by path under the content folder; empty: no clip (plays nothing).
    virtual void SetClip(const std::string& clipPath) = 0;
    // A clip already decoded (the fetched music), known by `name` in logs.
    virtual void SetLoadedClip(std::shared_ptr<engine::AudioClip> clip, const std::string& name) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetLoop(bool loop) = 0;
    // Starts from the beginning, also when already playing.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

class SilentSoundSource final : public ISoundSource {
  public:
    void SetClip(const std::string& clipPath) override { clip = clipPath; }
    void SetLoadedClip(std::shared_ptr<engine::AudioClip> loaded, const std::string& name) override {
        clip = loaded ? name : std::string();
    }
    void SetVolume(float value) override { volume = value; }
    void SetLoop(bool value) override { loop = value; }
    void Play() override {
        if (clip.empty()) return;
        playing = true;
        ++plays;
    }
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }

    const std::string& Clip() const { return clip; }
    float Volume() const { return volume; }
    bool Loop() const { return loop; }
    int Plays() const { return plays; }

  private:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    int plays = 0;
};

}  // namespace Sounds
