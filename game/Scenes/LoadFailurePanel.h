#pragma once
// The panel "GameScene" shows only when a level's shape can not be loaded: what went wrong, and Retry.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

struct LoadFailurePanel {
    engine::GameObject* panel = nullptr;
    engine::ui::Text* message = nullptr;
    engine::ui::Button* retry = nullptr;  // the scene wires its click
};

// Built hidden under `parent`.
LoadFailurePanel BuildLoadFailurePanel(engine::Transform* parent);

}  // namespace game
