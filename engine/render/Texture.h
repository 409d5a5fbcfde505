#pragma once
// RGBA8 images in memory, with one or more layers (a texture array: the cube faces pick their picture by
// layer index). Rows run bottom to top (row 0 is the bottom), as the renderer samples them. Loaded from
// PNG/JPG content through stb_image, see RenderAssets.h.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets/Asset.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture : public Asset {
  public:
    // A width x height x layers texture filled with `fill`. Non-positive sizes give an empty texture.
    Texture(int width, int height, int layers = 1, glm::vec4 fill = glm::vec4(1.0f));

    // Reads a PNG/JPG file; null with `error` filled when it cannot.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file, std::string& error);
    // Decodes an encoded image in memory (PNG/JPG); null with `error` filled when it cannot. Images over
    // kMaxImageSide pixels on a side are refused from their header, before any pixel is decoded.
    static constexpr int kMaxImageSide = 8192;
    static std::shared_ptr<Texture> Decode(const std::uint8_t* bytes, std::size_t size, std::string& error);
    // One layer per source texture, all of the first one's size; sources of another size, or null ones,
    // are refused with an error (null result).
    static std::shared_ptr<Texture> CreateArray(const std::vector<std::shared_ptr<Texture>>& layers,
                                                std::string& error);

    int Width() const { return width; }
    int Height() const { return height; }
    int Layers() const { return layers; }
    bool IsArray() const { return layers > 1; }
    std::uint64_t Id() const { return id; }
    std::uint64_t Version() const { return version; }

    // RGBA8 of all layers, layer after layer.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Out-of-range reads give transparent black; writes are ignored.
    glm::vec4 GetPixel(int x, int y, int layer = 0) const;
    void SetPixel(int x, int y, glm::vec4 color, int layer = 0);
    // Marks the pixels changed (after SetPixel calls).
    void Apply() { ++version; }

    FilterMode Filter() const { return filter; }
    void SetFilter(FilterMode value) { filter = value; }
    WrapMode Wrap() const { return wrap; }
    void SetWrap(WrapMode value) { wrap = value; }

  private:
    int width = 0, height = 0, layers = 0;
    std::uint64_t id;
    std::uint64_t version = 1;
    std::vector<std::uint8_t> pixels;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
};

}  // namespace engine
