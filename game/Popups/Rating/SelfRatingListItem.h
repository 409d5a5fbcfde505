#pragma once
// The player's own row of the rating ladder; its flag and name are scene data, code sets only its place.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Cube::Popups::Rating {

class SelfRatingListItem final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::Image> FlagIcon;
    engine::Ref<engine::ui::Text> UserPlace;
    engine::Ref<engine::ui::Text> UserName;
    int place = 0;

    void SetupRatingPlace(int value);
    // The row's own rect (centre pivot); null on an object without one.
    engine::ui::RectTransform* Rect() const;
};

}  // namespace Cube::Popups::Rating
