/*
 * Each late update picks the clip's frame at the player's current time and puts that frame's
 * sprite on the image, or clears the image when there is none.
 */
#include "game/Popups/Album/VideoSurface.h"

#include "engine/fx/VideoPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace Cube::Popups {

void VideoSurface::LateUpdate() {
    if (!Player || !Surface) return;
    const auto& clip = Player->Clip();
    const std::shared_ptr<engine::Texture>& frame = clip ? clip->FrameAt(Player->Time()) : nullptr;
    if (!frame) {
        Surface->SetSprite(nullptr);
        return;
    }
    // The map makes an empty entry for a new texture, so a looping video reuses its sprites.
    std::shared_ptr<engine::Sprite>& sprite = sprites[frame.get()];
    if (!sprite) sprite = engine::Sprite::Create(frame);
    if (Surface->GetSprite() != sprite) Surface->SetSprite(sprite);
}

}  // namespace Cube::Popups
