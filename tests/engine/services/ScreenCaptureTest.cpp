/*
 * Checks PNG writing and the reading of screen pixels through a replaceable frame reader. Written
 * files are decoded again with stb_image, compiled privately into this file, so the encoder is
 * judged by independent code. Without a reader, or when it fails, reads still give a picture of
 * the asked size, so callers do not need a special case for running headless.
 */
#include "engine/services/ScreenCapture.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

namespace fs = std::filesystem;

// A 3x2 picture with a distinct colour per pixel, top row first.
Image Sample() {
    Image image = Image::Blank(3, 2);
    for (int i = 0; i < 6; ++i) {
        // The highest index, 5, gives 200, 55 and 35, so the values fit a byte and no two pixels
        // are alike.
        image.pixels[i * 3 + 0] = static_cast<std::uint8_t>(40 * i);
        image.pixels[i * 3 + 1] = static_cast<std::uint8_t>(255 - 40 * i);
        image.pixels[i * 3 + 2] = static_cast<std::uint8_t>(7 * i);
    }
    return image;
}

TEST(ScreenCapture, PngRoundTripKeepsPixelsAndRowOrder) {
    Image image = Sample();
    testing::TempDir dir{"screencapture"};
    std::string path = (dir / "shot.png").string();
    {
        // The block closes this stream before WritePng opens the same path.
        std::ofstream old(path);
        old << "an older, longer file that must be replaced entirely";
    }
    ASSERT_TRUE(WritePng(image, path));

    int w = 0, h = 0, n = 0;
    // The final 3 asks the decoder for three channels per pixel, whatever the file holds.
    stbi_uc* decoded = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // 3 x 2 pixels x 3 channels = 18 bytes. The comparison is in order, so flipped rows or swapped
    // channels would fail.
    EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + 18), image.pixels);
    stbi_image_free(decoded);
}

TEST(ScreenCapture, BadImagesAndPathsFailWithAnError) {
    ScopedLogCapture log;
    Image broken = Sample();
    // Leaves 17 bytes where the size calls for 18. The encoder has to notice this before it reads
    // past the end.
    broken.pixels.pop_back();
    EXPECT_TRUE(EncodePng(broken).empty());
    EXPECT_TRUE(EncodePng(Image{}).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PNG encode"));

    // The folder is missing and is not created by WritePng, which returns false and names the path
    // in the log.
    std::string path = (fs::temp_directory_path() / "no-such-folder-for-capture" / "x.png").string();
    EXPECT_FALSE(WritePng(Sample(), path));
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
}

TEST(ScreenCapture, ReadPixelsUsesTheBackendReaderOrGivesBlack) {
    ScopedLogCapture log;
    ScreenCapture capture;
    Image headless = capture.ReadPixels(0, 0, 4, 3);
    ASSERT_TRUE(headless.Valid());
    EXPECT_EQ(headless.channels, 3);
    // 4 x 3 pixels x 3 channels = 36 zero bytes, which is black.
    EXPECT_EQ(headless.pixels, std::vector<std::uint8_t>(36, 0));

    // Starting at -1 shows whether the reader was called at all, since the checks expect 1 and 3.
    int askedX = -1, askedW = -1;
    capture.SetFrameReader([&](int x, int, int w, int) {
        askedX = x;
        askedW = w;
        return Sample();
    });
    EXPECT_EQ(capture.ReadPixels(1, 0, 3, 2).pixels, Sample().pixels);
    EXPECT_EQ(askedX, 1);
    EXPECT_EQ(askedW, 3);

    // A reader that fails still gives a picture of the asked size, and says so.
    capture.SetFrameReader([](int, int, int, int) { return Image{}; });
    Image fallback = capture.ReadPixels(0, 0, 2, 2);
    EXPECT_TRUE(fallback.Valid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read"));

    // A zero width gives an invalid image, not a black one, so callers should check Valid().
    EXPECT_FALSE(capture.ReadPixels(0, 0, 0, 5).Valid());
}

TEST(ScreenCapture, CurrentIsClearedWhenTheInstanceGoes) {
    {
        ScreenCapture capture;
        // The static pointer does not own the object. The destructor has to clear it, or later
        // static reads would use a dead instance.
        ScreenCapture::SetCurrent(&capture);
        capture.SetFrameReader([](int, int, int w, int h) { return Image::Blank(w, h, 3); });
        EXPECT_EQ(ScreenCapture::Current(), &capture);
        EXPECT_EQ(ScreenCapture::ReadScreenPixels(0, 0, 2, 1).width, 2);
    }
    EXPECT_EQ(ScreenCapture::Current(), nullptr);
    // The static read still answers with the asked width when no instance is set.
    EXPECT_EQ(ScreenCapture::ReadScreenPixels(0, 0, 5, 1).width, 5);
}

}  // namespace
}  // namespace engine
