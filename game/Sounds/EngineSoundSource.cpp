/*
 * Plays one sound through an engine audio source behind the ISoundSource interface. The
 * constructor adds the source component to an object, and the methods forward to it through a Ref,
 * doing nothing once the component is gone. A clip arrives either as a path, which SetClip
 * resolves and loads, or already decoded through SetLoadedClip.
 */
#include "game/Sounds/EngineSoundSource.h"

#include <filesystem>

#include "engine/assets/AssetManager.h"
#include "engine/assets/Files.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Sounds {

namespace {

std::filesystem::path ContentRoot() {
    // The current asset manager's root comes first; the default content folder is used only when
    // there is no manager.
    if (const engine::AssetManager* assets = engine::AssetManager::Current()) return assets->ContentRoot();
    return engine::Paths::ContentDir();
}

}  // namespace

EngineSoundSource::EngineSoundSource(engine::GameObject& owner)
    : source(owner.AddComponent<engine::AudioSource>()) {}

EngineSoundSource::~EngineSoundSource() {
    // The component stays with its object; only our sound ends with us.
    if (source) source->Stop();
}

void EngineSoundSource::SetClip(const std::string& clipPath) {
    if (!source) return;
    if (clipPath.empty()) {
        source->SetClip(nullptr);
        return;
    }
    std::string why;
    auto file = engine::JoinInside(ContentRoot(), clipPath, &why);
    std::shared_ptr<engine::AudioClip> clip;
    if (!file) {
        engine::Log::Error("Sound clip \"" + clipPath + "\" is not a path inside the content folder: " + why);
    } else if (clip = engine::AudioClip::LoadFile(*file, why); !clip) {
        engine::Log::Error("Sound clip \"" + clipPath + "\" did not load: " + why);
    }
    // Also reached after a failure, with a null clip, so a bad path clears the previous clip
    // instead of leaving it to be played.
    source->SetClip(std::move(clip));
}

void EngineSoundSource::SetLoadedClip(std::shared_ptr<engine::AudioClip> clip, const std::string&) {
    if (source) source->SetClip(std::move(clip));
}

void EngineSoundSource::SetVolume(float volume) {
    if (source) source->SetVolume(volume);
}

void EngineSoundSource::SetLoop(bool loop) {
    if (source) source->SetLoop(loop);
}

void EngineSoundSource::Play() {
    if (source && source->Clip()) source->Play();
}

void EngineSoundSource::Stop() {
    if (source) source->Stop();
}

bool EngineSoundSource::IsPlaying() const {
    return source && source->IsPlaying();
}

std::function<std::unique_ptr<ISoundSource>()> EngineSoundSource::FactoryOn(engine::GameObject& owner) {
    // The factory can outlive the object, so it holds a Ref and tests it at each call; a plain
    // reference would dangle.
    return [owner = engine::Ref<engine::GameObject>(&owner)]() -> std::unique_ptr<ISoundSource> {
        if (!owner) return std::make_unique<SilentSoundSource>();
        return std::make_unique<EngineSoundSource>(*owner);
    };
}

}  // namespace Sounds
