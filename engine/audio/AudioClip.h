#pragma once
// Decoded sound: interleaved float samples in -1..1, mono or stereo, at the file's sample rate.
//
// Files are WAV (PCM, 8 or 16 bits, mono or stereo); the format is told by the file's first bytes, not its
// name, so a clip fetched from a path without an extension still decodes. OGG files are recognised and
// refused with a clear error (no decoder is built in).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AssetManager;

enum class AudioFileFormat { Unknown, Wav, Ogg };

class AudioClip final : public Asset {
  public:
    // `samples` interleaved by channel; channels must be 1 or 2 and the rate positive (else an empty clip).
    AudioClip(int channels, int sampleRate, std::vector<float> samples);

    // A silent clip of the given length (stand-ins and tests that only need a duration).
    static std::shared_ptr<AudioClip> Silence(double seconds, int sampleRate = 44100, int channels = 1);

    static AudioFileFormat DetectFormat(const std::uint8_t* bytes, std::size_t size);
    // Decodes a file in memory; null with `error` filled when it is not a clip this engine reads.
    static std::shared_ptr<AudioClip> Decode(const std::uint8_t* bytes, std::size_t size, std::string& error);
    // Reads and decodes a file; the clip is named by the file stem.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string& error);

    int Channels() const { return channels; }
    int Frequency() const { return sampleRate; }
    // Sample frames (one sample per channel each).
    std::size_t FrameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Length() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
    const std::vector<float>& Samples() const { return samples; }
    // Sample of `channel` at `frame`; 0 out of range.
    float SampleAt(std::size_t frame, int channel) const;

  private:
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;
};

// Registers the AudioClip loader (".wav", then ".ogg" so that such a file gets a clear error).
void RegisterAudioAssetLoaders(AssetManager& assets);

}  // namespace engine
