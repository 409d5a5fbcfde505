/*
 * Assembles small WAV files byte by byte and checks what AudioClip makes of them: frame counts,
 * sample values, lengths and error texts. A test changes fields of a WavFixture, MakeWav turns it
 * into RIFF bytes, and those go straight to Decode or are written to a temporary folder for
 * LoadFile and the AssetManager. Because the fixture's defaults describe a valid file, a malformed
 * case differs only in what it sets. One test reads a stored file from the source tree instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first: 8000 is 0x1F40 and is written as 40
// 1F. Bits above the lowest 16 are dropped.
void PutU16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}
// Reads exactly four characters, so a shorter tag has to be padded by the caller, as "fmt " is
// with its trailing space.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct WavFixture {
    unsigned format = 1, channels = 1, rate = 8000, bits = 8;
    Bytes data;
    bool withFmt = true, withData = true;
    // Zero means the true size of `data` is written.
    std::uint32_t dataSizeOverride = 0;  // claims more data than there is
};

// The body is built first because the RIFF size counts all that follows it, the WAVE tag included.
// Four data bytes give 4 + 24 + 12 = 40 in the size field and a file of 48 bytes. No pad byte is
// added after data of odd length.
Bytes MakeWav(const WavFixture& s) {
    Bytes body;
    PutTag(body, "WAVE");
    if (s.withFmt) {
        PutTag(body, "fmt ");
        PutU32(body, 16);
        PutU16(body, s.format);
        PutU16(body, s.channels);
        PutU32(body, s.rate);
        // Bytes per second, multiplied out before the division by 8: 8000 * 1 * 8 / 8 = 8000.
        PutU32(body, s.rate * s.channels * s.bits / 8);
        PutU16(body, s.channels * s.bits / 8);
        PutU16(body, s.bits);
    }
    if (s.withData) {
        PutTag(body, "data");
        PutU32(body, s.dataSizeOverride ? s.dataSizeOverride : static_cast<std::uint32_t>(s.data.size()));
        body.insert(body.end(), s.data.begin(), s.data.end());
    }
    Bytes file;
    PutTag(file, "RIFF");
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Starts from the source folder set at build time, so the test doesn't depend on the directory it
// is run from.
std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(CUBE_SOURCE_DIR) / "tests/engine/audio/data" / name;
}

TEST(AudioClip, DecodesStereo16BitFixtureAcrossAnOddSizedChunk) {
    std::string error;
    auto clip = AudioClip::LoadFile(Fixture("tiny16.wav"), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "tiny16");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 8000);
    ASSERT_EQ(clip->FrameCount(), 4u);
    EXPECT_DOUBLE_EQ(clip->Length(), 4.0 / 8000.0);
    EXPECT_FLOAT_EQ(clip->SampleAt(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->SampleAt(1, 1), -0.5f);
    EXPECT_FLOAT_EQ(clip->SampleAt(2, 0), -1.0f);
    // The highest 16-bit value is one short of full scale, 32767 / 32768 = 0.99997, hence the
    // tolerance; -1.0 can be reached exactly.
    EXPECT_NEAR(clip->SampleAt(3, 0), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(clip->SampleAt(4, 0), 0.0f);  // past the end
}

TEST(AudioClip, Decodes8BitMonoAsUnsignedAndDropsAPartialFrame) {
    WavFixture fixture;
    fixture.data = {128, 255, 0, 64};
    std::string error;
    Bytes bytes = MakeWav(fixture);
    auto clip = AudioClip::Decode(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(clip) << error;
    ASSERT_EQ(clip->FrameCount(), 4u);
    // 8-bit samples are centred on 128: 128 gives 0, 255 gives 127 / 128 = 0.992 and 0 gives -1.
    EXPECT_FLOAT_EQ(clip->SampleAt(0, 0), 0.0f);
    EXPECT_NEAR(clip->SampleAt(1, 0), 1.0f, 0.01);
    EXPECT_FLOAT_EQ(clip->SampleAt(2, 0), -1.0f);

    fixture.channels = 2;
    fixture.data = {128, 128, 200};  // one and a half stereo frames
    bytes = MakeWav(fixture);
    clip = AudioClip::Decode(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(clip) << error;
    // A stereo frame takes two bytes here, so three bytes hold one frame and the lone 200 is
    // dropped.
    EXPECT_EQ(clip->FrameCount(), 1u);
}

// Each case must give no clip and an error containing the expected words, so rewording a decoder
// message can break this test.
TEST(AudioClip, MalformedFilesGiveAClearError) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* expected;
    };
    WavFixture noFmt;
    noFmt.withFmt = false;
    noFmt.data = {1, 2};
    WavFixture noData;
    noData.withData = false;
    WavFixture truncated;
    truncated.data = {1, 2, 3};
    truncated.dataSizeOverride = 1000;
    WavFixture float32;
    float32.format = 3;
    float32.bits = 32;
    // Eight bytes are two whole 32-bit frames, which leaves the format as the only fault. The
    // sizes for 24 bits and six channels are whole frames for the same reason.
    float32.data = Bytes(8);
    WavFixture bits24;
    bits24.bits = 24;
    bits24.data = Bytes(6);
    WavFixture surround;
    surround.channels = 6;
    surround.data = Bytes(6);
    WavFixture noRate;
    // The data stays empty here, yet the error has to name the sample rate.
    noRate.rate = 0;
    Bytes header = MakeWav(WavFixture{});
    // Ten bytes end in the middle of the WAVE tag.
    header.resize(10);
    const std::vector<Case> cases = {
        {"no format chunk", MakeWav(noFmt), "no format chunk"},
        {"no data chunk", MakeWav(noData), "no data chunk"},
        {"data past the end", MakeWav(truncated), "runs past the end"},
        {"float samples", MakeWav(float32), "not PCM"},
        {"24-bit", MakeWav(bits24), "24 bits"},
        {"six channels", MakeWav(surround), "6 channels"},
        {"zero rate", MakeWav(noRate), "sample rate 0"},
        {"cut header", header, "not a WAV"},
        {"ogg", Bytes{'O', 'g', 'g', 'S', 0, 2}, "OGG"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a WAV"},
        {"empty", Bytes{}, "empty"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the case before can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AudioClip::Decode(c.bytes.data(), c.bytes.size(), error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AudioClip, LoadsThroughResourcesAndByContentNotExtension) {
    testing::TempDir dir;
    const auto audioDir = dir.Path() / "Resources" / "Audio";
    std::filesystem::create_directories(audioDir);
    WavFixture fixture;
    // 80 mono 8-bit frames at 8000 Hz last 0.01 s, the length expected below; 128 is silence.
    fixture.data = Bytes(80, 128);
    const Bytes wav = MakeWav(fixture);
    std::ofstream(audioDir / "click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // The same bytes without an extension, so that only the content can tell LoadFile what they
    // are.
    std::ofstream(audioDir / "bg_music", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(audioDir / "broken.wav") << "not audio";

    AssetManager assets(dir.Path());
    RegisterAudioAssetLoaders(assets);
    // The asset name is relative to Resources and leaves out the extension.
    auto click = assets.Load<AudioClip>("Audio/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->Name(), "click");
    EXPECT_DOUBLE_EQ(click->Length(), 0.01);
    EXPECT_EQ(assets.Load<AudioClip>("Audio/click"), click);  // interned

    std::string error;
    EXPECT_TRUE(AudioClip::LoadFile(audioDir / "bg_music", error)) << error;

    // Capturing starts before the failing load, because Load returns only an empty pointer and the
    // reason goes to the log.
    ScopedLogCapture log;
    EXPECT_FALSE(assets.Load<AudioClip>("Audio/broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.wav"));
    EXPECT_FALSE(AudioClip::LoadFile(audioDir / "missing.wav", error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

}  // namespace
}  // namespace engine
