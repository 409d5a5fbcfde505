/*
 * Turns WAV bytes into clips of interleaved float samples and makes silent clips in code. A load
 * runs from the registered loader through LoadFile, which reads the file, to Decode, which picks
 * the format from the leading bytes and hands WAV data to DecodeWav. Failures come back as null
 * with a reason in `error`, and LoadFile puts the file's path in front of it.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetManager.h"

namespace engine {

namespace {

// WAV numbers are little-endian. Building them from single bytes gives the same value on any host
// and needs no alignment: 44 AC 00 00 becomes 0xAC44, or 44100.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Walks the chunks first and checks the format afterwards, so the format and data chunks may come
// in either order. If one is repeated, the last wins. The RIFF and WAVE tags are not tested here;
// DetectFormat has matched them by the time Decode calls this.
std::shared_ptr<AudioClip> DecodeWav(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    if (size < 12) {
        error = "WAV file too short for its header";
        return nullptr;
    }
    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    // Skips the RIFF tag, the overall size and the WAVE tag, 4 bytes each. The stored overall size
    // is not used; the real buffer size sets the limit.
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = bytes + pos;
        const std::size_t chunkSize = ReadU32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition keeps `body` within `size`, so this subtraction cannot wrap, whereas
        // adding a huge chunkSize to `body` could where size_t has 32 bits.
        if (chunkSize > size - body) {
            error = "WAV chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                    "' runs past the end of the file (truncated?)";
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) {
                error = "WAV format chunk too short";
                return nullptr;
            }
            format = ReadU16(bytes + body);
            channels = ReadU16(bytes + body + 2);
            rate = ReadU32(bytes + body + 4);
            blockAlign = ReadU16(bytes + body + 12);
            bits = ReadU16(bytes + body + 14);
            // The extensible header carries the real format in the first two bytes of its sub-format GUID.
            if (format == kFormatExtensible && chunkSize >= 26) format = ReadU16(bytes + body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes + body;
            dataSize = chunkSize;
        }
        pos = body + chunkSize + (chunkSize & 1u);  // chunks are padded to an even size
    }
    if (!haveFormat) {
        error = "WAV file has no format chunk";
        return nullptr;
    }
    if (!data) {
        error = "WAV file has no data chunk";
        return nullptr;
    }
    if (format != kFormatPcm) {
        error = "WAV sample format " + std::to_string(format) + " is not PCM";
        return nullptr;
    }
    if (channels != 1 && channels != 2) {
        error = "WAV with " + std::to_string(channels) + " channels (1 or 2 supported)";
        return nullptr;
    }
    if (bits != 8 && bits != 16) {
        error = "WAV with " + std::to_string(bits) + " bits per sample (8 or 16 supported)";
        return nullptr;
    }
    if (rate == 0 || rate > 384000) {
        error = "WAV sample rate " + std::to_string(rate) + " is out of range";
        return nullptr;
    }
    const std::size_t bytesPerSample = bits / 8;
    // For 16-bit stereo the block must be 2 * 2 = 4 bytes. The sample loop steps by channels and
    // bits alone, so another block size would mean a layout it cannot follow.
    if (blockAlign != channels * bytesPerSample) {
        error = "WAV block size " + std::to_string(blockAlign) + " does not match its channels and bits";
        return nullptr;
    }
    // With 10 bytes of 16-bit stereo, 10 / 2 / 2 * 2 gives 4 samples, or two frames; the last 2
    // bytes are dropped.
    const std::size_t count = dataSize / bytesPerSample / channels * channels;  // whole frames only
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (bits == 8) {
            // Maps 0 to -1, 128 to 0 and 255 to about 0.992.
            samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        } else {
            const auto v = static_cast<std::int16_t>(ReadU16(data + 2 * i));
            // Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just below 1.
            samples[i] = static_cast<float>(v) / 32768.0f;
        }
    }
    return std::make_shared<AudioClip>(channels, static_cast<int>(rate), std::move(samples));
}

}  // namespace

// A bad channel count or rate drops the data and leaves the members at their initial values.
// Otherwise an incomplete last frame is cut off: 5 stereo samples become 4.
AudioClip::AudioClip(int channelCount, int rate, std::vector<float> data) {
    if ((channelCount == 1 || channelCount == 2) && rate > 0) {
        channels = channelCount;
        sampleRate = rate;
        samples = std::move(data);
        samples.resize(samples.size() / static_cast<std::size_t>(channels) *
                       static_cast<std::size_t>(channels));
    }
}

std::shared_ptr<AudioClip> AudioClip::Silence(double seconds, int rate, int channelCount) {
    // Written as !(seconds > 0.0) so that NaN lands here too. The caller still gets a clip, an
    // empty mono one, rather than null.
    if (!(seconds > 0.0) || !std::isfinite(seconds) || rate <= 0 || (channelCount != 1 && channelCount != 2))
        return std::make_shared<AudioClip>(1, rate > 0 ? rate : 44100, std::vector<float>{});
    const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
    // The vector's floats start at zero, which is silence. Half a second at 44100 Hz in stereo is
    // 22050 frames, so 44100 floats.
    return std::make_shared<AudioClip>(channelCount, rate,
                                       std::vector<float>(frames * static_cast<std::size_t>(channelCount)));
}

float AudioClip::SampleAt(std::size_t frame, int channel) const {
    // Positions outside the clip read as silence, so callers may run past the end.
    if (channel < 0 || channel >= channels || frame >= FrameCount()) return 0.0f;
    // Channels are interleaved: frame 3, channel 1 of a stereo clip is at index 7.
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
}

AudioFileFormat AudioClip::DetectFormat(const std::uint8_t* bytes, std::size_t size) {
    // An empty vector's data() may be null, so an empty file can arrive here this way; Decode then
    // reports it by its size of 0.
    if (!bytes) return AudioFileFormat::Unknown;
    if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0)
        return AudioFileFormat::Wav;
    if (size >= 4 && std::memcmp(bytes, "OggS", 4) == 0) return AudioFileFormat::Ogg;
    return AudioFileFormat::Unknown;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::uint8_t* bytes, std::size_t size,
                                             std::string& error) {
    switch (DetectFormat(bytes, size)) {
        case AudioFileFormat::Wav:
            return DecodeWav(bytes, size, error);
        case AudioFileFormat::Ogg:
            error = "OGG audio is not supported (use WAV)";
            return nullptr;
        case AudioFileFormat::Unknown:
            break;
    }
    error = size == 0 ? "empty audio file" : "not a WAV or OGG audio file";
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open audio file " + file.string();
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto clip = Decode(bytes.data(), bytes.size(), why);
    if (!clip) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    // The clip is named after the file without folder or extension: "sfx/click.wav" gives "click".
    clip->SetName(file.stem().string());
    return clip;
}

void RegisterAudioAssetLoaders(AssetManager& assets) {
    // The content decides, not the extension: WAV data in a file named .ogg still decodes, while
    // real Ogg data fails with Decode's message.
    assets.RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const std::filesystem::path& f, std::string& e) {
        return AudioClip::LoadFile(f, e);
    });
}

}  // namespace engine
