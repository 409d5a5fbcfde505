#pragma once
// Screen capture: read the finished frame into an RGB image and encode it as PNG.
//
// The backend installs a frame reader. The window backend reads its GL back buffer (rows flipped to top
// first); the headless backend has no pixels and gives a black image of the asked size. Reads belong at the
// end of a frame (after everything is drawn, before the buffers swap): routines wait for the end of the
// frame before capturing, as the engine's frame order runs end-of-frame callbacks right after the render.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// 8 bits per channel, rows from the top of the picture down.
struct Image {
    int width = 0;
    int height = 0;
    int channels = 3;  // 3 = RGB24, 4 = RGBA32
    std::vector<std::uint8_t> pixels;

    static Image Blank(int width, int height, int channels = 3);
    bool Valid() const;
    // Channel c of the pixel at column x, row y counted from the top. 0 outside the image.
    std::uint8_t At(int x, int y, int c) const;
};

// PNG bytes of the image; empty (with an error logged) for an invalid image.
std::vector<std::uint8_t> EncodePng(const Image& image);
// Writes `bytes` to `path`, replacing a file of that name. False with an error naming the path on failure.
bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// EncodePng + WriteAllBytes.
bool WritePng(const Image& image, const std::string& path);

class ScreenCapture {
  public:
    // Reads the rectangle (x, y from the bottom-left, in pixels) of the current frame as RGB24.
    using FrameReader = std::function<Image(int x, int y, int width, int height)>;

    ScreenCapture();
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // The instance the running engine installed (null when none).
    static ScreenCapture* Current();
    static void SetCurrent(ScreenCapture* capture);

    void SetFrameReader(FrameReader reader) { frameReader = std::move(reader); }
    bool HasFrameReader() const { return static_cast<bool>(frameReader); }

    // The rectangle of the frame as RGB24. Width or height not positive: an empty image and an error. With
    // no frame reader (headless), a black image of that size.
    Image ReadPixels(int x, int y, int width, int height) const;

    // Static access through Current(); a black image when no capture service is installed.
    static Image ReadScreenPixels(int x, int y, int width, int height);

  private:
    FrameReader frameReader;
};

}  // namespace engine
