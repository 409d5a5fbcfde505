/*
 * Keeps images as one block of RGBA8 bytes, ordered by layer, then row from the bottom, then
 * pixel. LoadFile reads a file and hands the bytes to Decode, which turns stb's rows over into
 * that order; CreateArray joins finished textures layer after layer. Failures come back as a null
 * pointer with `error` filled. Pixel access shares one index formula, which depends on the buffer
 * matching width, height and layers exactly.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/render/RenderIds.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(int w, int h, int l, glm::vec4 fill) : id(render_detail::NextResourceId()) {
    // An empty texture still has its own id, but its sizes stay 0, so the bounds checks in
    // GetPixel and SetPixel reject every coordinate.
    if (w <= 0 || h <= 0 || l <= 0) return;
    width = w;
    height = h;
    layers = l;
    std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    // The cast comes first so the whole product is computed in size_t and not in int.
    pixels.resize(static_cast<std::size_t>(w) * h * l * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::copy(px, px + 4, pixels.begin() + i);
}

std::shared_ptr<Texture> Texture::Decode(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    // stb takes the length as an int, so a larger buffer must be turned away before the casts
    // below.
    if (!bytes || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "no image data";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // A small file can declare a huge picture; refuse it before allocating its pixels (twice).
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) &&
        (w > kMaxImageSide || h > kMaxImageSide)) {
        error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " +
                std::to_string(kMaxImageSide) + " on a side";
        return nullptr;
    }
    // The final 4 makes stb deliver RGBA whatever the file holds; `channels` only reports the
    // file's own count. The row size and the copy below rely on four bytes per pixel.
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) {
        error = std::string("not a readable PNG/JPG image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h, 1);
    // stb gives rows top first; ours run bottom first.
    std::size_t row = static_cast<std::size_t>(w) * 4;
    // With h = 3, our row 0 is filled from stb's row 2, row 1 from 1 and row 2 from 0.
    for (int y = 0; y < h; ++y)
        std::copy(data + static_cast<std::size_t>(h - 1 - y) * row,
                  data + static_cast<std::size_t>(h - y) * row,
                  texture->pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
    stbi_image_free(data);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = Decode(bytes.data(), bytes.size(), error);
    if (!texture) {
        // Puts the path in front of the message Decode left, which knows nothing of files.
        error = file.string() + ": " + error;
        return nullptr;
    }
    texture->SetName(file.stem().string());
    return texture;
}

std::shared_ptr<Texture> Texture::CreateArray(const std::vector<std::shared_ptr<Texture>>& sources,
                                              std::string& error) {
    if (sources.empty() || !sources.front()) {
        error = "a texture array needs at least one texture";
        return nullptr;
    }
    int w = sources.front()->Width(), h = sources.front()->Height();
    int count = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const auto& s = sources[i];
        if (!s || s->Width() != w || s->Height() != h) {
            error = "texture array layer " + std::to_string(i) +
                    (s ? " is not " + std::to_string(w) + "x" + std::to_string(h) : " is missing");
            return nullptr;
        }
        // A source may be an array itself and then brings all its layers: sources with 1, 3 and 1
        // layers make 5.
        count += s->Layers();
    }
    auto array = std::make_shared<Texture>(w, h, count);
    auto out = array->pixels.begin();
    // Each copy starts where the last one ended. The equal sizes checked above and the summed
    // layer count make the total fit the new buffer exactly.
    for (const auto& s : sources) out = std::copy(s->pixels.begin(), s->pixels.end(), out);
    return array;
}

glm::vec4 Texture::GetPixel(int x, int y, int layer) const {
    if (x < 0 || y < 0 || layer < 0 || x >= width || y >= height || layer >= layers) return glm::vec4(0.0f);
    // In a 4x2 texture, x = 3, y = 1 on layer 1 gives ((1 * 2 + 1) * 4 + 3) * 4 = 60, the first
    // byte of the last of 16 pixels.
    std::size_t i = ((static_cast<std::size_t>(layer) * height + y) * width + x) * 4;
    return glm::vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
}

// Leaves the version alone, so a batch of writes needs just one Apply at its end to show up as a
// change.
void Texture::SetPixel(int x, int y, glm::vec4 color, int layer) {
    if (x < 0 || y < 0 || layer < 0 || x >= width || y >= height || layer >= layers) return;
    std::size_t i = ((static_cast<std::size_t>(layer) * height + y) * width + x) * 4;
    pixels[i] = ToByte(color.r);
    pixels[i + 1] = ToByte(color.g);
    pixels[i + 2] = ToByte(color.b);
    pixels[i + 3] = ToByte(color.a);
}

}  // namespace engine
