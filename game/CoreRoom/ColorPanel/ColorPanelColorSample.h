#pragma once
// One colour of the colour panel: shows the colour opaque, marks itself when chosen and reports its colour
// index when pressed.

#include <functional>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class Image;
}

namespace Room {

class ColorPanelColorSample final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::Image> ColorRenderer;
    engine::Ref<engine::ui::Image> SelectorRenderer;

    std::function<void(int)> colorSelectedAction;
    glm::vec4 ColorSample{1.0f};
    int ColorIndex = 0;

    void SetupColor(bool isCurrentColor, int colorIndex, glm::vec4 color);
    void SetSelected(bool selected);
    void OnPressed();
};

}  // namespace Room
