#pragma once
// Draws the UI module's draw list through GlRenderer: quads (sprites, fills, masks by scissor) and text runs,
// in list order, batching neighbours that share a texture and clip.

#include <functional>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/GlTextCache.h"
#include "engine/ui/UIDrawList.h"

namespace engine::sdl {

struct UiPaintContext {
    // The GPU texture of a sprite (null: draw the quad in plain colour).
    std::function<const GlTexture*(const Sprite*)> spriteTexture;
    // A camera canvas' view-projection, so its items depth-test against the 3D drawn before them.
    std::optional<glm::mat4> viewProjection;
};

class UiPainter {
  public:
    UiPainter(GlRenderer& renderer, GlTextCache& text) : renderer(renderer), text(text) {}

    // Draws the items of one canvas of `list`.
    void PaintCanvas(const UIDrawList& list, std::size_t canvasIndex, const UiPaintContext& context);

  private:
    void Flush();
    void AddQuad(const UIDrawItem& item, const UiPaintContext& context, float z);
    void AddText(const UIDrawItem& item, float z);
    void Begin(const GlTexture* texture, const UIDrawItem& item);

    GlRenderer& renderer;
    GlTextCache& text;
    std::vector<UIVertex> scratch;
    std::vector<UiVertex> pending;
    const GlTexture* pendingTexture = nullptr;
    bool pendingClipped = false;
    UIRect pendingClip;
    bool depthTest = false;
};

}  // namespace engine::sdl
