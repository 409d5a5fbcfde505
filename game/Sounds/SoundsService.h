#pragma once
// The sound player: a single persistent component holding the table of named sounds, one audio source per
// row, playing a row by name on PlaySoundSignal while the sound setting is on. A later copy (its scene
// loaded again) removes its own component before it subscribes to anything.
//
// "bg" is the music: it plays, looped, only once the music loader has fetched its clip from the streamed
// assets, and nothing starts that loader, so requests for "bg" play nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"
#include "game/Sounds/SoundSource.h"

namespace Sounds {

struct Sound {
    std::string Name;
    std::string Clip;  // path under the content folder
    float Volume = 1.0f;
    ISoundSource* Source = nullptr;  // made for the row when the service is created
};

class SoundsService final : public engine::Component {
  public:
    using SourceFactory = std::function<std::unique_ptr<ISoundSource>()>;

    // `factory` makes the rows' sources; none: silent sources.
    explicit SoundsService(std::vector<Sound> sounds, SourceFactory factory = {});

    static engine::Ref<SoundsService> instance;
    std::vector<Sound> Sounds;

    // The music loader: fetches "Audio/bg_music" from the streamed-assets folder; once it has arrived the
    // "bg" row plays it. A failed fetch is logged and leaves the music unloaded. Start it with StartRoutine.
    engine::Routine GetBGSoundWeb();
    bool BgLoaded() const { return bgLoaded; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnPlaySound(const Signals::PlaySoundSignal* signal);
    void Play(const std::string& name);
    void OnSettingsChanged();
    bool SoundsOn() const;
    void SetBgClip(std::shared_ptr<engine::AudioClip> clip, const std::string& name);

    SourceFactory factory;
    std::vector<std::unique_ptr<ISoundSource>> sources;
    bool bgLoaded = false;
    SignalBus::Subscriptions<SoundsService> subscriptions{this};
};

}  // namespace Sounds
