#pragma once
// What every game-flow popup's scene data starts with: a layer over the whole screen under the popup root
// (the popup component sits on it) holding the kit's card, and the corner close button.

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class PopupKit;

struct PopupFrameParts {
    engine::GameObject* layer = nullptr;  // where the popup component goes
    engine::ui::Image* card = nullptr;
};

PopupFrameParts BuildPopupFrame(const std::string& name, engine::Transform* popupRoot, const PopupKit& kit,
                                glm::vec2 cardSize);
// A small blue "X" at the card's top right corner.
engine::ui::Button* BuildCornerClose(const PopupKit& kit, engine::ui::Image* card);

}  // namespace game
