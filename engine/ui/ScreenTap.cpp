/*
 * Turns an object or button into a screen point, tests that point, and queues a mouse press there.
 * A button's point comes from its rect's centre, a scene object's from sampling its box collider.
 * Both then go through CheckPressAt, which asks the current event system what a pointer at that
 * pixel hits. The resulting PressCheck carries the point and an error text, and InjectPress acts
 * only when that text is empty. Input, event system and main camera are looked up afresh on each
 * call, so a check holds only for the scene as it stood then.
 */
#include "engine/ui/ScreenTap.h"

#include <cstdio>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Whether `hit` is the target or lies under it.
bool Within(const engine::GameObject* hit, const engine::GameObject& target) {
    // Climbs from the hit object to its root, so a hit on the target itself or on a descendant at
    // any depth counts. A null hit skips the loop and gives false.
    for (const engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->GetParent())
        if (t->GetGameObject() == &target) return true;
    return false;
}

}  // namespace

std::optional<glm::vec2> VisiblePoint(const engine::GameObject& target) {
    engine::Camera* camera = engine::Camera::Main();
    auto* collider = target.GetComponentInChildren<engine::BoxCollider>();
    if (!camera || !collider) return std::nullopt;
    // Size is the full extent, so 0.35 of it is 70% of the way from the centre to a face: a side
    // of 2 gives 0.7, with the face at 1. The sample points thus stay inside the box, clear of its
    // edges.
    const glm::vec3 half = collider->Size() * 0.35f;
    const glm::vec3 offsets[] = {{0, 0, 0},
                                 {half.x, half.y, half.z},
                                 {-half.x, half.y, half.z},
                                 {half.x, -half.y, half.z},
                                 {-half.x, -half.y, half.z},
                                 {half.x, half.y, -half.z},
                                 {-half.x, half.y, -half.z},
                                 {half.x, -half.y, -half.z},
                                 {-half.x, -half.y, -half.z}};
    const glm::ivec2 screen = camera->ScreenSize();
    for (const glm::vec3& offset : offsets) {
        const glm::vec3 world = collider->GetTransform()->TransformPoint(collider->Center() + offset);
        const glm::vec3 point = camera->WorldToScreenPoint(world);
        // A one pixel margin is kept on each side: on a screen 1080 wide, x may run from 1 to
        // 1079.
        if (point.z <= 0.0f || point.x < 1 || point.y < 1 || point.x > screen.x - 1 || point.y > screen.y - 1)
            continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(camera->ScreenPointToRay({point.x, point.y}), hit) || !hit.collider ||
            !Within(hit.collider->GetGameObject(), target))
            continue;
        // Nothing on the screen above it either, such as the hint button.
        if (engine::EventSystem* events = engine::EventSystem::Current()) {
            engine::PointerEventData probe;
            probe.position = {point.x, point.y};
            std::vector<engine::RaycastResult> hits;
            events->RaycastAll(probe, hits);
            // An empty list passes here, as the physics ray has already reached the target.
            // CheckPressAt is stricter and fails on an empty list.
            if (!hits.empty() && hits.front().gameObject && !Within(hits.front().gameObject.Get(), target))
                continue;
        }
        return glm::vec2(point.x, point.y);
    }
    return std::nullopt;
}

std::optional<glm::vec2> ScreenPoint(const engine::ui::Button& button) {
    engine::GameObject* go = button.GetGameObject();
    auto* rect = go->GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(go);
    if (!go->ActiveInHierarchy() || !rect || !canvas) return std::nullopt;
    glm::vec3 centre(0.0f);
    // A quarter of each of the four corners adds up to the rect's centre, wherever the pivot lies:
    // corner x values 100, 100, 300, 300 give 200.
    for (const glm::vec3& corner : rect->GetWorldCorners()) centre += corner * 0.25f;
    const glm::vec3 screen = canvas->WorldToScreen(centre);
    return glm::vec2(screen.x, screen.y);
}

std::string PathOf(const engine::GameObject* object) {
    if (!object) return "nothing";
    std::string path = object->GetName();
    for (const engine::Transform* t = object->GetTransform()->GetParent(); t; t = t->GetParent())
        path = t->GetGameObject()->GetName() + "/" + path;
    return path;
}

std::string PointText(glm::vec2 point) {
    char at[64];
    std::snprintf(at, sizeof at, "(%.0f, %.0f)", point.x, point.y);
    return at;
}

namespace {

std::string PressAt(glm::vec2 point) {
    return "the press at " + PointText(point);
}

// Empty when the point lies on the input's screen, else why not.
std::string OffScreen(glm::vec2 point) {
    const engine::InputState* input = engine::InputState::Current();
    if (!input) return "has no input to go through";
    const glm::ivec2 screen = input->ScreenSize();
    // The far edges are exclusive: with a width of 1080, x = 0 is on the screen and x = 1080 is
    // off it.
    if (point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y)
        return "lies outside the " + std::to_string(screen.x) + "x" + std::to_string(screen.y) + " screen";
    return {};
}

}  // namespace

PressCheck CheckOnScreen(glm::vec2 point) {
    PressCheck check{point, {}};
    if (std::string why = OffScreen(point); !why.empty()) check.error = PressAt(point) + " " + why;
    return check;
}

PressCheck CheckPressAt(glm::vec2 point, const engine::GameObject& target) {
    PressCheck check{point, {}};
    const std::string where = PressAt(point) + " for " + PathOf(&target);
    // Writes into the captured result and returns a copy, so a failed check still carries its
    // point. Each caller returns at once, so the first failing test names the error.
    auto fail = [&](const std::string& why) {
        check.error = where + " " + why;
        return check;
    };
    if (!target.ActiveInHierarchy()) return fail("is on an object that does not show");
    if (std::string why = OffScreen(point); !why.empty()) return fail(why);
    if (!target.GetComponent<engine::ui::RectTransform>()) {
        if (const engine::Camera* camera = engine::Camera::Main()) {
            // z and w are used as width and height: x = 100 with z = 800 accepts 100 up to but not
            // including 900. Without a main camera this test is skipped.
            const glm::vec4 view = camera->PixelRect();
            if (point.x < view.x || point.y < view.y || point.x >= view.x + view.z ||
                point.y >= view.y + view.w)
                return fail("lies outside the camera's viewport");
        }
    }
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return fail("has no event system to go through");
    engine::PointerEventData probe;
    probe.position = point;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(probe, hits);
    if (hits.empty() || !hits.front().gameObject) return fail("hits nothing");
    const engine::GameObject* top = hits.front().gameObject.Get();
    if (!Within(top, target)) return fail("reaches " + PathOf(top) + " first");
    return check;
}

PressCheck CheckPress(const engine::ui::Button& button) {
    const std::optional<glm::vec2> at = ScreenPoint(button);
    if (!at) return {{}, "the button " + PathOf(button.GetGameObject()) + " does not show"};
    return CheckPressAt(*at, *button.GetGameObject());
}

PressCheck CheckPress(const engine::GameObject& target) {
    const std::optional<glm::vec2> at = VisiblePoint(target);
    if (!at) return {{}, PathOf(&target) + " shows nowhere a press reaches it first"};
    // The point goes through the event system again, so an object found by the physics ray alone
    // still fails when there is no event system.
    return CheckPressAt(*at, target);
}

bool InjectPress(const PressCheck& check) {
    engine::InputState* input = engine::InputState::Current();
    if (!check || !input) return false;
    input->InjectMouseDown(check.point);
    input->InjectMouseUp(check.point);
    return true;
}

}  // namespace engine::ui
