#pragma once
// The root of a UI tree. An overlay canvas covers the screen in pixels (its world space IS screen pixels:
// world (x, y) = pixel (x, y), origin bottom-left), above all 3D. A camera canvas lies on a plane
// `planeDistance` in front of its camera and fills that camera's view there, so its elements have real world
// positions (3D effects can fly from a button, and a 3D object nearer than the plane draws above it).
//
// Both scale with the screen: the canvas is `referenceResolution` units big along the matched axis
// (matchWidthOrHeight 0 = width, 1 = height, between = blend), and one unit is ScaleFactor() pixels.
// Canvases draw back to front: camera canvases first (lower sortingOrder first, then farther planes first),
// then overlay canvases by sortingOrder; equal keys keep the order they were enabled in.
// A Canvas below another Canvas is just part of the outer tree.

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UIDrawList.h"

namespace engine::ui {

class RectTransform;

class Canvas final : public Component {
  public:
    CanvasRenderMode RenderMode() const { return renderMode; }
    void SetRenderMode(CanvasRenderMode value) { renderMode = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // The camera of a ScreenSpaceCamera canvas; without one it behaves as an overlay.
    Camera* WorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return planeDistance; }
    void SetPlaneDistance(float value) { planeDistance = value; }
    glm::vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(glm::vec2 value) { referenceResolution = value; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = value; }
    // When set, the axis to match is chosen each layout so the whole reference area stays on any screen
    // shape (in place of matchWidthOrHeight).
    bool KeepReferenceVisible() const { return keepReferenceVisible; }
    void SetKeepReferenceVisible(bool value) { keepReferenceVisible = value; }

    // Screen pixels per canvas unit, as of the last layout.
    float ScaleFactor() const { return scaleFactor; }
    // The mode in effect: a camera canvas without a live camera draws as an overlay.
    CanvasRenderMode EffectiveRenderMode() const;
    RectTransform* GetRectTransform() const;
    // The root canvas above `object` (the outermost Canvas among it and its ancestors), or null.
    static Canvas* RootCanvasOf(const GameObject* object);

    // Places and sizes the canvas for the screen (and its camera). Run by the UI every frame.
    void UpdateCanvasRect(glm::vec2 screenSize);
    // World position -> screen pixels and view depth for this canvas (overlay: x, y and 0).
    glm::vec3 WorldToScreen(glm::vec3 world) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    glm::vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    bool keepReferenceVisible = false;
    float scaleFactor = 1;
};

}  // namespace engine::ui
