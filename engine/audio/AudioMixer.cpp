/*
 * Keeps a list of playing voices and moves each through its clip, either by game time in Advance
 * or by the sample frames that Mix writes for a device. Start appends a voice and hands out its
 * id, and the other calls look that id up again, so an id whose voice has ended simply finds
 * nothing. Both drivers go through Move to decide whether a voice loops or ends. The public calls
 * on a mixer take the mutex themselves, while Find, Move and Record rely on the caller already
 * holding it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
AudioMixer* current = nullptr;

// std::clamp would pass NaN through, and one NaN volume would spoil the summed output, so
// non-finite values become silence.
float ClampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

AudioMixer* AudioMixer::Current() {
    return current;
}
void AudioMixer::SetCurrent(AudioMixer* mixer) {
    current = mixer;
}

AudioVoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                               std::string source) {
    if (!clip || clip->FrameCount() == 0) return 0;
    std::lock_guard lock(mutex);
    // nextId starts at 1, which leaves 0 free to mean that nothing was started.
    Voice voice{nextId++, std::move(clip), 0.0, ClampVolume(volume), loop, std::move(source)};
    // Recorded before the move below, which would leave the voice without its clip and source
    // name.
    Record(AudioEventKind::Play, voice);
    voices.push_back(std::move(voice));
    return voices.back().id;
}

void AudioMixer::Stop(AudioVoiceId id) {
    std::lock_guard lock(mutex);
    auto it = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices.end()) return;
    Record(AudioEventKind::Stop, *it);
    voices.erase(it);
}

// The pointer leads into the voices vector, so it holds only while the lock is kept and no voice
// is added or erased.
const AudioMixer::Voice* AudioMixer::Find(AudioVoiceId id) const {
    for (const auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}
AudioMixer::Voice* AudioMixer::Find(AudioVoiceId id) {
    for (auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

bool AudioMixer::IsPlaying(AudioVoiceId id) const {
    std::lock_guard lock(mutex);
    return id != 0 && Find(id) != nullptr;
}

double AudioMixer::Position(AudioVoiceId id) const {
    std::lock_guard lock(mutex);
    const Voice* v = Find(id);
    // The position counts clip frames, so the clip's own rate turns it into seconds, whatever rate
    // the device runs at.
    return v ? v->frame / v->clip->Frequency() : 0.0;
}

void AudioMixer::SetVolume(AudioVoiceId id, float volume) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) v->volume = ClampVolume(volume);
}

void AudioMixer::SetLoop(AudioVoiceId id, bool loop) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) v->loop = loop;
}

std::size_t AudioMixer::PlayingCount() const {
    std::lock_guard lock(mutex);
    return voices.size();
}

bool AudioMixer::Move(Voice& voice, double frames) {
    const auto length = static_cast<double>(voice.clip->FrameCount());
    voice.frame += frames;
    if (voice.frame < length) return true;
    if (!voice.loop) return false;
    // fmod rather than a single subtraction, since one step may span several loops: in a clip of
    // 100 frames, position 250 becomes 50.
    voice.frame = std::fmod(voice.frame, length);
    return true;
}

void AudioMixer::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    std::lock_guard lock(mutex);
    clock += seconds;
    if (deviceRate > 0) return;  // the device consumes the samples
    for (auto it = voices.begin(); it != voices.end();) {
        if (Move(*it, seconds * it->clip->Frequency())) {
            ++it;
        } else {
            Record(AudioEventKind::End, *it);
            it = voices.erase(it);
        }
    }
}

void AudioMixer::AttachDevice(int sampleRate, int channels) {
    std::lock_guard lock(mutex);
    if (sampleRate <= 0 || channels <= 0) return;
    deviceRate = sampleRate;
    deviceChannels = channels;
}

void AudioMixer::DetachDevice() {
    std::lock_guard lock(mutex);
    deviceRate = 0;
    deviceChannels = 0;
}

bool AudioMixer::HasDevice() const {
    std::lock_guard lock(mutex);
    return deviceRate > 0;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    if (!out) return;
    std::lock_guard lock(mutex);
    const int outChannels = deviceChannels > 0 ? deviceChannels : 1;
    std::fill(out, out + frames * static_cast<std::size_t>(outChannels), 0.0f);
    if (deviceRate <= 0) return;
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = *it;
        const AudioClip& clip = *v.clip;
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device steps by 0.5, so each
        // clip frame is written twice. The fraction is kept in the voice's position, and reading
        // takes the frame below it without interpolation.
        const double step = static_cast<double>(clip.Frequency()) / deviceRate;
        bool alive = true;
        // A voice that ends inside the buffer stops adding here, and the rest of its share stays
        // at the zeros filled in above.
        for (std::size_t f = 0; f < frames && alive; ++f) {
            const auto at = static_cast<std::size_t>(v.frame);
            for (int c = 0; c < outChannels; ++c) {
                // Mono feeds every output channel; stereo maps left/right and averages into mono output.
                float s;
                if (clip.Channels() == 1)
                    s = clip.SampleAt(at, 0);
                else if (outChannels == 1)
                    s = 0.5f * (clip.SampleAt(at, 0) + clip.SampleAt(at, 1));
                else
                    s = clip.SampleAt(at, c % 2);
                out[f * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] += s * v.volume;
            }
            alive = Move(v, step);
        }
        if (alive) {
            ++it;
        } else {
            Record(AudioEventKind::End, v);
            it = voices.erase(it);
        }
    }
    // Clamped only once all voices are summed, so loud and opposite samples can still cancel out
    // first.
    for (std::size_t i = 0, n = frames * static_cast<std::size_t>(outChannels); i < n; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Record(AudioEventKind kind, const Voice& voice) {
    // Drops the oldest quarter at once: at 4096 entries 1024 go, so the costly shift of the rest
    // happens once per 1024 events instead of at each one.
    if (history.size() >= kHistoryLimit) history.erase(history.begin(), history.begin() + kHistoryLimit / 4);
    history.push_back({kind, voice.clip->Name(), voice.source, voice.volume, voice.loop, clock});
}

std::vector<AudioEvent> AudioMixer::History() const {
    std::lock_guard lock(mutex);
    return history;
}

void AudioMixer::ClearHistory() {
    std::lock_guard lock(mutex);
    history.clear();
}

}  // namespace engine
