/*
 * Plays the rows of a sound table in answer to bus signals. Awake keeps a single instance,
 * subscribes it and gives each row a source; after that, a sound signal leads to Play, and a
 * settings change either stops all rows or resumes the music. Music has a path of its own:
 * GetBGSoundWeb fetches and decodes it, and SetBgClip installs it and sets bgLoaded, without which
 * Play ignores "bg".
 */
#include "game/Sounds/SoundsService.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/web/WebRequest.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/GameSettings.h"
#include "game/DataModel/ShapeData/WebRequestExtension.h"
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

    // Only the subscriptions are skipped in this case; the rows below still get their sources.
    if (!Services::SignalBus || !Services::GameSettings) {
        engine::Log::Error("SoundsService: created before Services booted; it plays nothing");
    } else {
        subscriptions.Add<DataModel::Signals::GameSettingsChanged>(&SoundsService::OnSettingsChanged);
        subscriptions.Add(&SoundsService::OnPlaySound);
    }

    for (auto& row : Sounds) {
        auto source = factory ? factory() : std::make_unique<SilentSoundSource>();
        source->SetClip(row.Clip);
        // Table values outside the range are cut to it: 1.5 becomes 1 and -0.2 becomes 0.
        source->SetVolume(std::clamp(row.Volume, 0.0f, 1.0f));
        // The row borrows the pointer while `sources` owns the object. It must be taken before the
        // move, and it stays valid when the vector grows, because only the unique_ptrs are moved.
        row.Source = source.get();
        sources.push_back(std::move(source));
    }
}

void SoundsService::OnDestroy() {
    // Only an engine teardown destroys the first service; leave no handler behind on a bus that lives on.
    subscriptions.Clear();
    // A rejected copy comes through here too and must not clear the reference to the first
    // service.
    if (instance.Get() == this) instance.Reset();
}

bool SoundsService::SoundsOn() const {
    // Missing settings count as sound off.
    return Services::GameSettings && Services::GameSettings->sounds;
}

void SoundsService::OnPlaySound(const Signals::PlaySoundSignal* signal) {
    if (signal) Play(signal->Name);
}

void SoundsService::Play(const std::string& name) {
    if (!SoundsOn()) return;
    // If two rows share a name, the first one is played.
    auto row = std::find_if(Sounds.begin(), Sounds.end(), [&](const Sound& s) { return s.Name == name; });
    if (row == Sounds.end() || !row->Source) return;
    if (name != "bg") {
        // Other sounds start again from the beginning on each request, whereas "bg" is left alone
        // while it is playing.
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
        // Harmless when the music is already running, since Play then skips it; a change of some
        // other setting does not restart it.
        Play("bg");
    }
}

engine::Routine SoundsService::GetBGSoundWeb() {
    const engine::WebRequestManager* web = engine::WebRequestManager::Current();
    const std::filesystem::path file =
        (web ? web->StreamingAssetsRoot() : engine::Paths::StreamingAssetsDir()) / "Audio" / "bg_music";
    engine::WebRequest request = engine::WebRequest::Get(file.string());
    const engine::WebRequestResult result =
        co_await DataModel::WebRequestExtension::GetAwaiter(request.Send());
    if (result == engine::WebRequestResult::ConnectionError ||
        result == engine::WebRequestResult::ProtocolError) {
        engine::Log::Error("Unable to load audio due to " + std::to_string(request.ResponseCode()) + " - " +
                           request.Error());
    } else {
        const std::string& body = request.DownloadText();
        // For a result that is neither success nor one of the two errors above, the reason comes
        // from the request. On success it starts empty, for Decode to fill in if the bytes are not
        // a usable sound.
        std::string why = result == engine::WebRequestResult::Success ? std::string() : request.Error();
        std::shared_ptr<engine::AudioClip> clip;
        if (result == engine::WebRequestResult::Success)
            clip = engine::AudioClip::Decode(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(),
                                             why);
        if (clip)
            SetBgClip(std::move(clip), file.string());
        else
            engine::Log::Error("Background music \"" + file.string() +
                               "\" is no sound this game plays: " + why);
    }
    // Released last, because the body and the error text are read from the request until here.
    request.Release();
}

// The clip must not be null, as its length is read for the log; the caller checks this. That read
// also has to come before the clip is moved into the source.
void SoundsService::SetBgClip(std::shared_ptr<engine::AudioClip> clip, const std::string& name) {
    auto row = std::find_if(Sounds.begin(), Sounds.end(), [](const Sound& s) { return s.Name == "bg"; });
    if (row == Sounds.end() || !row->Source) {
        engine::Log::Warning("SoundsService: the sound table has no \"bg\" row for the loaded music");
        return;
    }
    engine::Log::Info("SoundsService: background music loaded: " + name + " (" +
                      std::to_string(clip->Length()) + " s)");
    row->Clip = name;
    row->Source->SetLoadedClip(std::move(clip), name);
    // Set before the call below, which would otherwise ignore "bg". If sound is off, the clip
    // stays installed and OnSettingsChanged starts it once sound is turned on.
    bgLoaded = true;
    Play("bg");
}

}  // namespace Sounds
