#pragma once
// The root of an album page: it finds its sticker slots among its children when it is created and tells
// which slot shows a given sprite. A slot is a direct child with an image (the sticker's own icon) whose
// last child without "star" in its name is the new stamp; a child with "star" in its name is the star
// group shown while the slot is empty. The album popup drives every slot's state.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace Cube::Popups {

class StickersAlbumPage final : public engine::Component {
  public:
    // Parallel: entry i of each belongs to slot i. Star entries may be null.
    std::vector<engine::Ref<engine::ui::Image>> Items;
    std::vector<engine::Ref<engine::ui::Image>> ItemsNewStamps;
    std::vector<engine::Ref<engine::GameObject>> ItemsStars;
    std::vector<engine::Ref<engine::ui::Image>> ItemsStarImages;

    // The first slot showing this very sprite object; -1 for none (or a null sprite).
    int FindItemIndexBySprite(const std::shared_ptr<engine::Sprite>& sprite) const;

    // Builds the slot lists from the children; Awake runs it, tests of built hierarchies may call it.
    void FindSlots();

  protected:
    void Awake() override;
};

}  // namespace Cube::Popups
