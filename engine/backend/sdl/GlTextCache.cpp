/*
 * Turns strings into textures with SDL_ttf and keeps them for reuse across frames. Get normalises
 * its arguments into a key, and on a miss it opens the font, renders the text and uploads the
 * surface. Each hit stamps the entry with the current frame number, which EndFrame advances and
 * uses to discard entries that have gone unused. Init must succeed first, and the GL context must
 * be current whenever textures are made or dropped.
 */
#include "engine/backend/sdl/GlTextCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

constexpr std::uint64_t kKeepFrames = 120;
constexpr int kMaxPixelSize = 512;

// Only the horizontal part of the anchor affects the rendered image, so anchors that differ
// vertically share a cache entry.
int HorizontalAlign(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

}  // namespace

GlTextCache::GlTextCache(std::string fontFolder, std::string defaultFont)
    : fontFolder(std::move(fontFolder)), defaultFont(std::move(defaultFont)) {}

GlTextCache::~GlTextCache() {
    // Fonts must be closed before TTF_Quit shuts the library down. Null fonts are remembered
    // failures from Font and have nothing to close.
    entries.clear();
    for (auto& [key, font] : fonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    if (started) TTF_Quit();
}

bool GlTextCache::Init(std::string& error) {
    if (!started) {
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf: ") + TTF_GetError();
            return false;
        }
        // Set before the font check, so a failure there still leads to TTF_Quit in the destructor
        // and a second Init does not start the library twice.
        started = true;
    }
    if (Font("", 16) == nullptr) {
        error = "cannot open the default font " + defaultFont;
        return false;
    }
    return true;
}

// Fonts are cached per name and size, since a TTF_Font is opened at one size. A failed open is
// cached as null too, so it is neither retried nor logged again for that pair.
TTF_Font* GlTextCache::Font(const std::string& name, int pixelSize) {
    auto key = std::make_pair(name, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;

    std::string path = defaultFont;
    if (!name.empty()) {
        // Font names come from content; only plain file names are looked up inside the font folder.
        bool plain = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                     name != "." && name != "..";
        std::filesystem::path candidate = std::filesystem::path(fontFolder) / (name + ".ttf");
        std::error_code ec;
        // The error_code form reports a file system problem as "not a file" instead of throwing.
        if (plain && std::filesystem::is_regular_file(candidate, ec)) {
            // operator[] adds false for a new name, so the warning appears once per name, whatever
            // sizes are asked for.
            path = candidate.string();
        } else if (!missingFontsReported[name]) {
            missingFontsReported[name] = true;
            Log::Warning("Font not found: " + name + " (using the default font)");
        }
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) Log::Error("Cannot open font " + path + ": " + TTF_GetError());
    fonts[key] = font;
    return font;
}

GlTextCache::Rendered GlTextCache::Get(const std::string& text, const std::string& font, float pixelSize,
                                       float wrapWidth, TextAnchor alignment, bool rightToLeft) {
    // Written as a negated comparison so that a NaN size is rejected as well.
    if (text.empty() || !started || !(pixelSize > 0)) return {};
    // Rounded before it enters the key, so 15.8 and 16.2 share one entry. A size of 0.3 rounds to
    // 0 and is raised to 1.
    int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize);
    // Wrap 0 makes SDL_ttf break only at newlines; other widths round up, so 100.2 becomes 101.
    int wrap = wrapWidth > 1 && std::isfinite(wrapWidth) ? static_cast<int>(std::ceil(wrapWidth)) : 0;
    int align = HorizontalAlign(alignment);
    Key key{text, font, size, wrap, align, rightToLeft};
    auto it = entries.find(key);
    if (it == entries.end()) {
        TTF_Font* ttf = Font(font, size);
        if (ttf == nullptr) return {};
        // Alignment and direction are stored in the font, which other entries share, so they are
        // set before every render.
        TTF_SetFontWrappedAlign(ttf, align);
        TTF_SetFontDirection(ttf, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        // Rendered in white so that the colour can be applied by multiplication when drawn.
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), white, static_cast<Uint32>(wrap));
        TTF_SetFontDirection(ttf, TTF_DIRECTION_LTR);
        // A failed render is stored as an entry without a texture, so the same text does not fail
        // and warn every frame.
        Entry entry;
        if (surface == nullptr) {
            Log::Warning(std::string("Text could not be rendered: ") + TTF_GetError());
        } else {
            SDL_Surface* argb = surface;
            // On little-endian machines ARGB8888 lies in memory as B, G, R, A, the order
            // UploadBgra expects.
            if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
                argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            }
            if (argb != nullptr) {
                entry.texture = std::make_unique<GlTexture>();
                SDL_LockSurface(argb);
                entry.texture->UploadBgra(argb->w, argb->h, argb->pitch, argb->pixels);
                SDL_UnlockSurface(argb);
                entry.size = {static_cast<float>(argb->w), static_cast<float>(argb->h)};
                // Without a conversion both names point to one surface, which must be freed only
                // once.
                if (argb != surface) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(surface);
        }
        it = entries.emplace(std::move(key), std::move(entry)).first;
    }
    // The returned texture belongs to the cache and may be gone after a later EndFrame, so callers
    // should ask again each frame.
    it->second.lastUsed = frame;
    return {it->second.texture.get(), it->second.size};
}

void GlTextCache::EndFrame() {
    ++frame;
    if (frame % 30 != 0) return;
    for (auto it = entries.begin(); it != entries.end();) {
        // Sweeps run every 30 frames: an entry last used at frame 0 survives the one at 120, as
        // 120 is not greater than 120, and goes at 150.
        it = frame - it->second.lastUsed > kKeepFrames ? entries.erase(it) : std::next(it);
    }
}

}  // namespace engine::sdl
