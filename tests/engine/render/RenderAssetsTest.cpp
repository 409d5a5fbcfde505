/*
 * Tests loading of textures and sprites from image files, including files that are broken, missing
 * or too large. The fixture writes small files into a temporary Resources folder and registers the
 * loaders with its asset manager, after which tests load by a path without folder prefix or
 * extension. Failures give a null result together with a logged or returned reason.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/HeadlessEngine.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

using namespace engine;

namespace {

struct AssetFixture : ::testing::Test {
    AssetFixture() : assets(dir.Path()) {
        std::filesystem::create_directories(dir.Path() / "Resources" / "Stars");
        // 2 x 2, rows top first as PNG stores them: red, green / blue, white.
        const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        std::string png = (dir.Path() / "Resources" / "Stars" / "star5.png").string();
        // The last argument is the row stride in bytes: 2 pixels of 4 channels make 8.
        EXPECT_TRUE(stbi_write_png(png.c_str(), 2, 2, 4, px, 8));
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // test loads it.
        std::ofstream(dir.Path() / "Resources" / "Stars" / "broken.png") << "not a picture";
        RegisterRenderAssetLoaders(assets);
    }
    // Must stay declared before the asset manager, whose constructor takes its path.
    engine::testing::TempDir dir;
    AssetManager assets;
};

}  // namespace

TEST_F(AssetFixture, SpritesAreInternedAndNamedByStem) {
    auto a = assets.Load<Sprite>("Stars/star5");
    auto b = assets.Load<Sprite>("Stars/star5");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b) << "one path, one sprite";
    EXPECT_EQ(a->Name(), "star5");
    EXPECT_EQ(a->PixelSize(), glm::vec2(2, 2));
    // 2 pixels at 100 pixels per unit make 0.02 units.
    EXPECT_EQ(a->WorldSize(), glm::vec2(0.02f, 0.02f));

    const Texture& tex = *a->GetTexture();
    EXPECT_EQ(tex.GetPixel(0, 1), glm::vec4(1, 0, 0, 1)) << "the image's top row is our row 1";
    // Column 1 of row 0 is the bottom-right pixel, the last one written, which is white.
    EXPECT_EQ(tex.GetPixel(1, 0), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(tex.GetPixel(5, 5), glm::vec4(0.0f)) << "outside reads transparent";
}

TEST_F(AssetFixture, BrokenAndMissingImagesGiveNullWithAReason) {
    ScopedLogCapture log;
    EXPECT_FALSE(assets.Load<Texture>("Stars/broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png"));
    EXPECT_FALSE(assets.Load<Sprite>("Stars/none"));

    std::string error;
    // Decoding without any bytes must fail through the error string and not by reading the null
    // pointer.
    EXPECT_FALSE(Texture::Decode(nullptr, 0, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AssetFixture, ImagesTooLargeForATextureAreRefusedFromTheirHeader) {
    // 8193 x 8193 grey: 65 kB of file that would decode to two copies of 268 MB.
    std::string error;
    const auto file = std::filesystem::path(CUBE_SOURCE_DIR) / "tests/engine/render/data/huge.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(Texture::LoadFile(file, error));
    EXPECT_NE(error.find("huge.png"), std::string::npos) << error;
    // Finding the width in the message shows that the header was read before the refusal.
    EXPECT_NE(error.find("8193"), std::string::npos) << error;
}
