/*
 * Ties a component to at most one voice in the current mixer, remembered as an id plus the mixer
 * that issued it. Calls that touch the voice go through LiveMixer first, so after the mixer is
 * replaced the source counts as silent. The id is kept when a clip ends by itself; IsPlaying then
 * gets its answer from the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

AudioMixer* AudioSource::LiveMixer() const {
    AudioMixer* mixer = AudioMixer::Current();
    // The remembered pointer is only compared, never followed, because its mixer may be gone by
    // now.
    return voice != 0 && mixer && mixer == voiceMixer ? mixer : nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    // Setting the same clip again leaves the sound running.
    if (value == clip) return;
    Stop();
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (AudioMixer* mixer = LiveMixer()) mixer->SetVolume(voice, volume);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (AudioMixer* mixer = LiveMixer()) mixer->SetLoop(voice, loop);
}

void AudioSource::Play() {
    const std::string name = GetGameObject() ? GetGameObject()->GetName() : std::string();
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + name + "': cannot play a disabled audio source");
        return;
    }
    // Must come before Start: the old voice's id is about to be overwritten, and a looping voice
    // could then no longer be stopped from here.
    Stop();
    if (!clip) return;
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer) {
        Log::Warning("AudioSource on '" + name + "': no audio mixer installed, '" + clip->Name() +
                     "' not played");
        return;
    }
    voice = mixer->Start(clip, volume, loop, name);
    voiceMixer = voice ? mixer : nullptr;
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = LiveMixer()) mixer->Stop(voice);
    voice = 0;
    voiceMixer = nullptr;
}

bool AudioSource::IsPlaying() const {
    AudioMixer* mixer = LiveMixer();
    return mixer && mixer->IsPlaying(voice);
}

float AudioSource::Time() const {
    AudioMixer* mixer = LiveMixer();
    return mixer ? static_cast<float>(mixer->Position(voice)) : 0.0f;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
