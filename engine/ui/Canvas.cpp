/*
 * Sizes and places a canvas for the screen, and maps its world points to screen pixels.
 * UpdateCanvasRect turns the screen size into a scale factor and a rect in canvas units, then
 * poses the transform in pixel space or on a plane in front of the camera. WorldToScreen has to
 * match that pose, so both ask EffectiveRenderMode which case applies.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EngineBridge.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera = Ref<Camera>(camera);
}

CanvasRenderMode Canvas::EffectiveRenderMode() const {
    return renderMode == CanvasRenderMode::ScreenSpaceCamera && worldCamera
               ? CanvasRenderMode::ScreenSpaceCamera
               : CanvasRenderMode::ScreenSpaceOverlay;
}

RectTransform* Canvas::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Canvas* Canvas::RootCanvasOf(const GameObject* object) {
    Canvas* root = nullptr;
    // No early exit: the walk goes on to the top, so a canvas nearer the root replaces one found
    // lower down.
    for (const GameObject* go = object; go; go = go->Parent())
        if (auto* canvas = go->GetComponent<Canvas>()) root = canvas;
    return root;
}

void Canvas::Awake() {
    RectTransform::Of(GetGameObject());
}

void Canvas::OnEnable() {
    if (UISystem* ui = UISystem::Current())
        ui->RegisterCanvas(this);
    else
        Log::Warning("Canvas '" + GetGameObject()->GetName() +
                     "' enabled with no UI system: it will not draw");
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Current()) ui->UnregisterCanvas(this);
}

namespace {

// Sets a world pose and a world scale on a transform whatever its parent.
void PlaceInWorld(Transform& t, glm::vec3 position, glm::quat rotation, float scale) {
    t.SetPosition(position);
    t.SetRotation(rotation);
    glm::vec3 parentScale = t.GetParent() ? t.GetParent()->LossyScale() : glm::vec3(1);
    // A parent axis scaled to almost zero would blow up the division, so it counts as 1. With a
    // parent scale of 2, a wanted world scale of 3 becomes a local 1.5.
    auto safe = [](float s) { return std::abs(s) > 1e-12f ? s : 1.f; };
    t.SetLocalScale({scale / safe(parentScale.x), scale / safe(parentScale.y), scale / safe(parentScale.z)});
}

}  // namespace

void Canvas::UpdateCanvasRect(glm::vec2 screenSize) {
    Transform* t = GetTransform();
    RectTransform* rect = GetRectTransform();
    if (!t || !rect) return;
    float match = matchWidthOrHeight;
    if (keepReferenceVisible && screenSize.x > 0 && screenSize.y > 0 && referenceResolution.y > 0) {
        // A screen wider than the reference is limited by its height, a narrower one by its width.
        match = screenSize.x / screenSize.y > referenceResolution.x / referenceResolution.y ? 1.0f : 0.0f;
    }
    // A 540 x 1200 screen with reference 1080 x 1920 and match 0 gives factor 0.5, so the canvas
    // is 1080 x 2400 units.
    scaleFactor = CanvasScaleFactor(screenSize, referenceResolution, match);
    glm::vec2 size = screenSize / scaleFactor;
    if (rect->AnchorMin() != glm::vec2(0) || rect->AnchorMax() != glm::vec2(0))
        rect->SetAnchors({0, 0}, {0, 0});
    if (rect->Pivot() != glm::vec2(0.5f)) rect->SetPivot({0.5f, 0.5f});
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);

    if (EffectiveRenderMode() == CanvasRenderMode::ScreenSpaceOverlay) {
        // The pivot is the centre, so half the screen size puts the bottom-left corner on the
        // world origin.
        PlaceInWorld(*t, {screenSize.x * 0.5f, screenSize.y * 0.5f, 0}, glm::quat(1, 0, 0, 0), scaleFactor);
        return;
    }
    // Not null here: the camera mode is in effect only while worldCamera is set.
    const Camera& camera = *worldCamera.Get();
    Transform* ct = bridge::CameraTransform(camera);
    if (!ct) return;
    float distance = planeDistance > 0 && std::isfinite(planeDistance) ? planeDistance : 100.f;
    // Makes the canvas exactly as high as the view at that distance: a view 24 world units high
    // over 2400 canvas units gives 0.01.
    float unitsPerCanvasUnit = size.y > 0 ? bridge::ViewHeightAt(camera, distance) / size.y : 1.f;
    PlaceInWorld(*t, ct->Position() + ct->Forward() * distance, ct->Rotation(), unitsPerCanvasUnit);
}

glm::vec3 Canvas::WorldToScreen(glm::vec3 world) const {
    if (EffectiveRenderMode() == CanvasRenderMode::ScreenSpaceOverlay) return {world.x, world.y, 0};
    return bridge::WorldToScreen(*worldCamera.Get(), world);
}

}  // namespace engine::ui
