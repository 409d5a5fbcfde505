#pragma once
// Presses in tests as a player makes them: at the point where the object shows on the screen, through the
// event system's raycast, and only when that point is on the screen and the object is what a press there
// reaches first. A press that cannot reach its object fails the test with the check's error, at the line
// that asked for it. Flow tests and window tests share these; only their frame stepping differs.

#include <optional>
#include <source_location>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::testing {

using Where = std::source_location;

// The check of a press on a button at its centre, or on a piece (any other component's object) where it
// shows; a missing target fails too.
inline ui::PressCheck CheckOf(const ui::Button* button) {
    if (!button) return {{}, "there is no button to press"};
    return ui::CheckPress(*button);
}
inline ui::PressCheck CheckOf(const GameObject* target) {
    if (!target) return {{}, "there is no object to press"};
    if (auto* button = target->GetComponent<ui::Button>()) return ui::CheckPress(*button);
    return ui::CheckPress(*target);
}
inline ui::PressCheck CheckOf(const Component* part) {
    return CheckOf(part ? part->GetGameObject() : nullptr);
}

inline const GameObject* ObjectOf(const GameObject* target) {
    return target;
}
inline const GameObject* ObjectOf(const Component* part) {
    return part ? part->GetGameObject() : nullptr;
}

// Injects the press when the check passed; else fails the test at `where` with its error.
inline bool InjectChecked(const ui::PressCheck& check, const Where& where) {
    if (ui::InjectPress(check)) return true;
    GTEST_MESSAGE_AT_(where.file_name(), static_cast<int>(where.line()),
                      (check.error.empty() ? std::string("the press found no input") : check.error).c_str(),
                      ::testing::TestPartResult::kNonFatalFailure);
    return false;
}

// The checked point of a press on `target`, for a press held over frames (down now, up later); none, and
// the test failed at `where`, when a press there would not reach it.
template <class Target>
std::optional<glm::vec2> CheckedPoint(const Target* target, const Where& where = Where::current()) {
    const ui::PressCheck check = CheckOf(target);
    if (check) return check.point;
    GTEST_MESSAGE_AT_(where.file_name(), static_cast<int>(where.line()), check.error.c_str(),
                      ::testing::TestPartResult::kNonFatalFailure);
    return std::nullopt;
}

// The point where a press on `target` would land were nothing above it: a button's centre, a piece's
// middle on the screen.
inline std::optional<glm::vec2> AimOf(const GameObject* target) {
    if (!target) return std::nullopt;
    if (auto* button = target->GetComponent<ui::Button>()) return ui::ScreenPoint(*button);
    Camera* camera = Camera::Main();
    auto* collider = target->GetComponentInChildren<BoxCollider>();
    if (!camera || !collider) return std::nullopt;
    const glm::vec3 p =
        camera->WorldToScreenPoint(collider->GetTransform()->TransformPoint(collider->Center()));
    return glm::vec2(p.x, p.y);
}

// A press on `target` made on purpose where something else lies on top of it (a fade, a dim, a popup's
// divider): the check must fail because another object is reached first, and the press is made there
// anyway so the test can show that nothing happens.
inline bool InjectCovered(const GameObject* target, const Where& where) {
    const std::optional<glm::vec2> at = AimOf(target);
    auto fail = [&](const std::string& why) {
        GTEST_MESSAGE_AT_(where.file_name(), static_cast<int>(where.line()), why.c_str(),
                          ::testing::TestPartResult::kNonFatalFailure);
        return false;
    };
    if (!at) return fail("the covered press finds no point for " + ui::PathOf(target));
    const ui::PressCheck check = ui::CheckPressAt(*at, *target);
    if (check)
        return fail("the press for " + ui::PathOf(target) + " was meant to be covered, yet reaches it");
    if (check.error.find(" first") == std::string::npos)
        return fail("the press was meant to be covered by another object: " + check.error);
    return InjectChecked(ui::CheckOnScreen(*at), where);
}

// Whether a point meant for whatever is there (a drag's start, a tap anywhere) lies on the screen; when it
// does not, the test fails at `where`.
inline bool ExpectOnScreen(glm::vec2 point, const Where& where = Where::current()) {
    const ui::PressCheck check = ui::CheckOnScreen(point);
    if (!check)
        GTEST_MESSAGE_AT_(where.file_name(), static_cast<int>(where.line()), check.error.c_str(),
                          ::testing::TestPartResult::kNonFatalFailure);
    return static_cast<bool>(check);
}
// A drag's or a pinch's first contact, by the mouse or a finger: on whatever is there, but on the screen.
inline void MouseDownOnScreen(glm::vec2 point, const Where& where = Where::current()) {
    if (ExpectOnScreen(point, where)) InputState::Current()->InjectMouseDown(point);
}
inline void TouchDownOnScreen(int finger, glm::vec2 point, const Where& where = Where::current()) {
    if (ExpectOnScreen(point, where)) InputState::Current()->InjectTouchDown(finger, point);
}
inline bool InjectOnScreen(glm::vec2 point, const Where& where) {
    return InjectChecked(ui::CheckOnScreen(point), where);
}

// The same on the headless engine, with the two frames that handle the press (down, then the release that
// clicks).
template <class Target>
bool Press(HeadlessEngine& engine, const Target* target, const Where& where = Where::current()) {
    if (!InjectChecked(CheckOf(target), where)) return false;
    engine.Step(2);
    return true;
}
template <class Target>
bool PressCovered(HeadlessEngine& engine, const Target* target, const Where& where = Where::current()) {
    if (!InjectCovered(ObjectOf(target), where)) return false;
    engine.Step(2);
    return true;
}
inline bool PressAnywhere(HeadlessEngine& engine, glm::vec2 point, const Where& where = Where::current()) {
    if (!InjectOnScreen(point, where)) return false;
    engine.Step(2);
    return true;
}

}  // namespace engine::testing
