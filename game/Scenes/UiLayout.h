#pragma once
// The few lines every scene builder repeats to lay out a UI object.

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Component;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace game {

inline constexpr glm::vec2 AnchorCentre{0.5f, 0.5f};
inline constexpr glm::vec2 AnchorTop{0.5f, 1.0f};
inline constexpr glm::vec2 AnchorBottomRight{1.0f, 0.0f};

// Pins the UI object `part` sits on to one point of its parent's rect (`anchor`, 0..1 each way) and puts
// its pivot `offset` away from that point.
void Place(engine::Component* part, glm::vec2 offset, glm::vec2 anchor = AnchorCentre);

// A text that takes no pointer (the taps under it belong to what is behind), placed as Place does.
engine::ui::Text* CreateLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                              float fontSize, glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f},
                              glm::vec2 anchor = AnchorCentre);

}  // namespace game
