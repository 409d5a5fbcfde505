/*
 * Turns a rectangle of the frame into an Image through the installed frame reader, and an Image
 * into PNG bytes and then a file. Image::Valid is the gate between the steps: ReadPixels puts a
 * black image in place of an invalid reader result, and EncodePng refuses an invalid image before
 * stb reads its pixels. The static entry point goes through one shared pointer, which does not own
 * the capture it names.
 */
#include "engine/services/ScreenCapture.h"

#include <cstdio>
#include <limits>

#include "engine/core/Log.h"

// Static so that another module embedding stb_image_write cannot clash with these symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

ScreenCapture* currentCapture = nullptr;

// stb hands over its encoded bytes here; context is the output vector that EncodePng passed along.
// Appending keeps the result right in however many pieces the bytes arrive.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Image Image::Blank(int width, int height, int channels) {
    Image image;
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    // Widening before multiplying keeps large sizes from overflowing int: 30000 x 30000 x 3 is 2.7
    // billion bytes.
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels, 0);
    return image;
}

bool Image::Valid() const {
    return width > 0 && height > 0 && (channels == 3 || channels == 4) &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
}

std::uint8_t Image::At(int x, int y, int c) const {
    if (!Valid() || x < 0 || y < 0 || x >= width || y >= height || c < 0 || c >= channels) return 0;
    // Rows follow each other without padding: in an RGB image 4 pixels wide, x 2, y 1, c 0 is byte
    // (1 * 4 + 2) * 3 + 0 = 18.
    return pixels[(static_cast<std::size_t>(y) * width + x) * channels + c];
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (!image.Valid()) {
        Log::Error("PNG encode: invalid image " + std::to_string(image.width) + "x" +
                   std::to_string(image.height));
        return out;
    }
    // The row stride goes to stb as an int, so width times channels has to fit one; the test
    // multiplies in long long so that it cannot overflow itself.
    if (static_cast<long long>(image.width) * image.channels > std::numeric_limits<int>::max()) {
        Log::Error("PNG encode: image too wide");
        return out;
    }
    int ok = stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, image.channels,
                                    image.pixels.data(), image.width * image.channels);
    if (ok == 0) {
        Log::Error("PNG encode failed");
        out.clear();
    }
    return out;
}

bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        Log::Error("Cannot write file: " + path);
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands before the && so that the file is closed even after a short write. It also
    // flushes buffered bytes, so its failure counts as a failed write.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) Log::Error("Writing file failed: " + path);
    return ok;
}

bool WritePng(const Image& image, const std::string& path) {
    std::vector<std::uint8_t> png = EncodePng(image);
    if (png.empty()) {
        Log::Error("No PNG written to " + path);
        return false;
    }
    return WriteAllBytes(path, png);
}

ScreenCapture::ScreenCapture() = default;

ScreenCapture::~ScreenCapture() {
    // Another capture may have been installed since, and that one must stay current.
    if (currentCapture == this) currentCapture = nullptr;
}

ScreenCapture* ScreenCapture::Current() {
    return currentCapture;
}

void ScreenCapture::SetCurrent(ScreenCapture* capture) {
    currentCapture = capture;
}

Image ScreenCapture::ReadPixels(int x, int y, int width, int height) const {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen capture: empty rectangle " + std::to_string(width) + "x" + std::to_string(height));
        return {};
    }
    if (!frameReader) return Image::Blank(width, height);
    Image image = frameReader(x, y, width, height);
    if (!image.Valid()) {
        Log::Error("Screen capture: the frame could not be read");
        return Image::Blank(width, height);
    }
    return image;
}

Image ScreenCapture::ReadScreenPixels(int x, int y, int width, int height) {
    if (currentCapture == nullptr) {
        if (width <= 0 || height <= 0) return {};
        return Image::Blank(width, height);
    }
    return currentCapture->ReadPixels(x, y, width, height);
}

}  // namespace engine
