#pragma once
// Where a UI object shows on the screen, for checks that a lesson's lift leaves it there.

#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace testing_game {

struct ScreenBox {
    glm::vec2 min{0.0f}, max{0.0f};  // screen pixels, origin bottom left
};

inline std::string ToString(const ScreenBox& b) {
    std::ostringstream out;
    out << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
    return out.str();
}

// The box its rect is given, without its own scale (an edit point pulses around its centre), so boxes
// taken at two moments compare. None for an object without a rect or a canvas.
inline std::optional<ScreenBox> ScreenBoxOf(const engine::GameObject* object) {
    const auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    const engine::ui::Canvas* canvas = object ? engine::ui::Canvas::RootCanvasOf(object) : nullptr;
    if (!rect || !canvas) return std::nullopt;
    const engine::Transform* t = object->GetTransform();
    const engine::Transform* parent = t->GetParent();
    ScreenBox box;
    bool first = true;
    for (const glm::vec3& corner : rect->GetLocalCorners()) {
        const glm::vec3 inParent = t->LocalPosition() + t->LocalRotation() * corner;
        const glm::vec3 world = parent ? parent->TransformPoint(inParent) : inParent;
        const glm::vec2 p(canvas->WorldToScreen(world));
        box.min = first ? p : glm::min(box.min, p);
        box.max = first ? p : glm::max(box.max, p);
        first = false;
    }
    return box;
}

// Within a pixel of each other, corner by corner.
inline ::testing::AssertionResult SameBox(const ScreenBox& expected, const ScreenBox& actual) {
    const glm::vec2 d = glm::max(glm::abs(expected.min - actual.min), glm::abs(expected.max - actual.max));
    if (d.x <= 1.0f && d.y <= 1.0f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ToString(actual) << " instead of " << ToString(expected);
}

// Wholly on the screen.
inline ::testing::AssertionResult OnScreen(const ScreenBox& box) {
    const engine::InputState* input = engine::InputState::Current();
    if (!input) return ::testing::AssertionFailure() << "no input state to know the screen by";
    const glm::vec2 screen(input->ScreenSize());
    if (box.min.x >= -0.5f && box.min.y >= -0.5f && box.max.x <= screen.x + 0.5f &&
        box.max.y <= screen.y + 0.5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ToString(box) << " is not on the " << screen.x << "x" << screen.y << " screen";
}

}  // namespace testing_game
