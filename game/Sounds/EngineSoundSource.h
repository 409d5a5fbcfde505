#pragma once
// A row of the sound table played through the engine: an engine::AudioSource on the sound player's object,
// its clip read from the content folder.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Sounds/SoundSource.h"

namespace Sounds {

class EngineSoundSource final : public ISoundSource {
  public:
    // Adds the audio source to `owner`; it lives and dies with that object.
    explicit EngineSoundSource(engine::GameObject& owner);
    ~EngineSoundSource() override;
    EngineSoundSource(const EngineSoundSource&) = delete;
    EngineSoundSource& operator=(const EngineSoundSource&) = delete;

    // A missing or unreadable clip is an error naming the path; the row then plays nothing.
    void SetClip(const std::string& clipPath) override;
    void SetLoadedClip(std::shared_ptr<engine::AudioClip> clip, const std::string& name) override;
    void SetVolume(float volume) override;
    void SetLoop(bool loop) override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;

    engine::AudioSource* Source() const { return source.Get(); }

    // The factory the sound player takes: sources on `owner` (silent ones once it is gone).
    static std::function<std::unique_ptr<ISoundSource>()> FactoryOn(engine::GameObject& owner);

  private:
    engine::Ref<engine::AudioSource> source;
};

}  // namespace Sounds
