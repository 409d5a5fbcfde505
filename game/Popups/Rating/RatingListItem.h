#pragma once
// One rival's row of the rating ladder: flag, place and name.

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Cube::Popups::Rating {

class RatingListItem final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::Image> FlagIcon;
    engine::Ref<engine::ui::Text> UserPlace;
    engine::Ref<engine::ui::Text> UserName;
    int place = 0;

    void SetupRatingPlace(int value);
    void SetupUser(std::shared_ptr<engine::Sprite> icon, const std::string& userName);
    std::shared_ptr<engine::Sprite> GetFlag() const;
    std::string GetName() const;

    // The row's own rect (top pivot: its y is the row's top edge); null on an object without one.
    engine::ui::RectTransform* Rect() const;
};

}  // namespace Cube::Popups::Rating
