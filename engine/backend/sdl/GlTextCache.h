#pragma once
// Text labels as textures, rendered by SDL2_ttf (white glyphs, tinted by the label colour when drawn). A
// rendered string is kept while it is drawn and dropped some frames after its last use, so changing labels
// (timers, counters) do not pile up.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <glm/vec2.hpp>

#include "engine/backend/sdl/GlResources.h"
#include "engine/ui/UIDrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class GlTextCache {
  public:
    // `fontFolder` holds named fonts ("<name>.ttf"); `defaultFont` is the file used for an empty or unknown
    // name.
    GlTextCache(std::string fontFolder, std::string defaultFont);
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // Starts SDL_ttf and opens the default font once; false with `error` filled when either fails.
    bool Init(std::string& error);

    struct Rendered {
        const GlTexture* texture = nullptr;  // null for empty text or when the font is missing
        glm::vec2 size{0, 0};                // pixels
    };
    // The label rendered at `pixelSize`, wrapped at word boundaries to `wrapWidth` pixels (0: only at line
    // breaks), lines aligned by the anchor's horizontal part.
    Rendered Get(const std::string& text, const std::string& font, float pixelSize, float wrapWidth,
                 TextAnchor alignment, bool rightToLeft);

    // Ends a frame: drops strings not drawn for a while.
    void EndFrame();
    std::size_t CachedCount() const { return entries.size(); }

  private:
    TTF_Font* Font(const std::string& name, int pixelSize);

    using Key = std::tuple<std::string, std::string, int, int, int, bool>;
    struct Entry {
        std::unique_ptr<GlTexture> texture;
        glm::vec2 size{0, 0};
        std::uint64_t lastUsed = 0;
    };
    std::string fontFolder, defaultFont;
    bool started = false;
    std::uint64_t frame = 0;
    std::map<Key, Entry> entries;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<std::string, bool> missingFontsReported;
};

}  // namespace engine::sdl
