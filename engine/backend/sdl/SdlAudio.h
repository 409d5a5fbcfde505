#pragma once
// The desktop sound device: an SDL audio device whose callback pulls mixed samples from an AudioMixer on the
// device thread. Without a usable device the game runs silent (a warning, never a failure).

#include <SDL2/SDL.h>

#include "engine/audio/AudioMixer.h"

namespace engine::sdl {

// What the device callback reads: the mixer and the interleaved float format the device accepted.
struct AudioTarget {
    AudioMixer* mixer = nullptr;
    int channels = 0;
};

// The device callback: fills `stream` (32-bit float frames of target->channels) from the mixer; bytes that
// make no whole frame, and everything when there is no mixer, are silence.
void SDLCALL FillAudio(void* target, Uint8* stream, int len);

class SdlAudio {
  public:
    SdlAudio() = default;
    ~SdlAudio() { Close(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default output device, attaches its format to `mixer` and starts it. False (with a warning
    // logged) when SDL has no audio or the device does not open; the mixer then keeps its own clock.
    bool Open(AudioMixer& mixer);
    // Stops the device (waiting out a running callback) and detaches the mixer. Safe to call twice.
    void Close();
    bool IsOpen() const { return device != 0; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return target.channels; }

  private:
    SDL_AudioDeviceID device = 0;
    AudioTarget target;
    int sampleRate = 0;
    bool subsystem = false;
};

}  // namespace engine::sdl
