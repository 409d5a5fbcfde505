#pragma once
// Shows a video player's current frame on a UI image, so a video plays inside the popup's layout.

#include <map>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Sprite;
class Texture;
class VideoPlayer;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace Cube::Popups {

class VideoSurface final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::VideoPlayer> Player;
    engine::Ref<engine::ui::Image> Surface;

  protected:
    void LateUpdate() override;

  private:
    // One sprite per frame texture, made once.
    std::map<const engine::Texture*, std::shared_ptr<engine::Sprite>> sprites;
};

}  // namespace Cube::Popups
