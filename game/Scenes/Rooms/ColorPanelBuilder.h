#pragma once
// The room scene's colour panel: a card along the bottom edge that slides up while an object is edited,
// with its row of colour samples, the price with a coin, and Cancel and Apply.

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}
namespace Room {
class SelectObjectColorPanel;
}

namespace game {

class PopupKit;

struct ColorPanelParts {
    Room::SelectObjectColorPanel* panel = nullptr;
    engine::Transform* colorsContainer = nullptr;
    engine::ui::Button* apply = nullptr;
    engine::ui::Button* cancel = nullptr;
};

// Under `canvas` (a full-screen canvas rect), hidden below the bottom edge.
ColorPanelParts BuildColorPanel(engine::Transform* canvas, const PopupKit& kit);

}  // namespace game
