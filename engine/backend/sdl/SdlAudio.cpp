#include "engine/backend/sdl/SdlAudio.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {

void SDLCALL FillAudio(void* target, Uint8* stream, int len) {
    if (stream == nullptr || len <= 0) return;
    std::memset(stream, 0, static_cast<std::size_t>(len));
    const auto* to = static_cast<const AudioTarget*>(target);
    if (to == nullptr || to->mixer == nullptr || to->channels <= 0) return;
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(to->channels);
    const std::size_t frames = static_cast<std::size_t>(len) / frameBytes;
    if (frames == 0) return;
    // SDL hands out buffers aligned for any sample format, so the bytes can be written as floats.
    to->mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudio::Open(AudioMixer& mixer) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio output, the game runs silent: ") + SDL_GetError());
        return false;
    }
    subsystem = true;

    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = FillAudio;
    want.userdata = &target;
    SDL_AudioSpec have{};
    // The mixer resamples and maps channels itself; only the sample format is fixed.
    const int allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowed);
    if (device == 0 || have.freq <= 0 || have.channels == 0) {
        Log::Warning(std::string("Cannot open the audio device, the game runs silent: ") + SDL_GetError());
        Close();
        return false;
    }
    sampleRate = have.freq;
    // The callback may not run before the mixer has the format, and it runs only once the device is unpaused.
    mixer.AttachDevice(have.freq, have.channels);
    SDL_LockAudioDevice(device);
    target.mixer = &mixer;
    target.channels = have.channels;
    SDL_UnlockAudioDevice(device);
    SDL_PauseAudioDevice(device, 0);
    Log::Info("Audio output: " + std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) +
              " channels");
    return true;
}

void SdlAudio::Close() {
    if (device != 0) {
        // Closing waits for a callback in progress, so the mixer is no longer touched afterwards.
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (target.mixer != nullptr) target.mixer->DetachDevice();
    target = {};
    sampleRate = 0;
    if (subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem = false;
    }
}

}  // namespace engine::sdl
