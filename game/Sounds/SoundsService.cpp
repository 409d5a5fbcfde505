#include "game/Sounds/SoundsService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/GameSettings.h"
#include "game/DataModel/Signals/DataSignals.h"

namespace Sounds {

engine::Ref<SoundsService> SoundsService::instance;

SoundsService::SoundsService(std::vector<Sound> sounds, SourceFactory factory)
    : Sounds(std::move(sounds)), factory(std::move(factory)) {}

void SoundsService::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    instance = engine::Ref<SoundsService>(this);
    engine::Object::DontDestroyOnLoad(GetGameObject());

    if (!Services::SignalBus || !Services::GameSettings) {
        engine::Log::Error("SoundsService: created before Services booted; it plays nothing");
    } else {
        subscriptions.Add<DataModel::Signals::GameSettingsChanged>(&SoundsService::OnSettingsChanged);
        subscriptions.Add(&SoundsService::OnPlaySound);
    }

    for (auto& row : Sounds) {
        auto source = factory ? factory() : std::make_unique<SilentSoundSource>();
        source->SetClip(row.Clip);
        source->SetVolume(std::clamp(row.Volume, 0.0f, 1.0f));
        row.Source = source.get();
        sources.push_back(std::move(source));
    }
}

void SoundsService::OnDestroy() {
    // Only an engine teardown destroys the first service; leave no handler behind on a bus that lives on.
    subscriptions.Clear();
    if (instance.Get() == this) instance.Reset();
}

bool SoundsService::SoundsOn() const {
    return Services::GameSettings && Services::GameSettings->sounds;
}

void SoundsService::OnPlaySound(const Signals::PlaySoundSignal* signal) {
    if (signal) Play(signal->Name);
}

void SoundsService::Play(const std::string& name) {
    if (!SoundsOn()) return;
    auto row = std::find_if(Sounds.begin(), Sounds.end(), [&](const Sound& s) { return s.Name == name; });
    if (row == Sounds.end() || !row->Source) return;
    if (name != "bg") {
        row->Source->Play();
    } else if (bgLoaded && !row->Source->IsPlaying()) {
        row->Source->Play();
        row->Source->SetLoop(true);
    }
}

void SoundsService::OnSettingsChanged() {
    if (!SoundsOn()) {
        for (auto& row : Sounds)
            if (row.Source) row.Source->Stop();
    } else if (bgLoaded) {
        Play("bg");
    }
}

void SoundsService::SetBgClip(const std::string& clipPath) {
    auto row = std::find_if(Sounds.begin(), Sounds.end(), [](const Sound& s) { return s.Name == "bg"; });
    if (row == Sounds.end() || !row->Source) {
        engine::Log::Warning("SoundsService: the sound table has no \"bg\" row for the loaded music");
        return;
    }
    engine::Log::Info("SoundsService: background music loaded: " + clipPath);
    row->Clip = clipPath;
    row->Source->SetClip(clipPath);
    bgLoaded = true;
    Play("bg");
}

}  // namespace Sounds
