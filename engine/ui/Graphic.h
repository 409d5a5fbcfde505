#pragma once
// Something a canvas draws and the pointer can hit: the base of Image and Text. Every graphic has a
// RectTransform (added in Awake when missing). A graphic with raycastTarget on catches the pointer inside its
// rect whatever its alpha, so a transparent full-screen image is an input blocker.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

class Canvas;
class RectTransform;
struct DrawContext;

class Graphic : public Component {
  public:
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    // A multiplier over the colour, owned by a Button's colour tint (white = none).
    glm::vec4 TintColor() const { return tint; }
    void SetTintColor(glm::vec4 value) { tint = value; }

    RectTransform* GetRectTransform() const;
    // The canvas this graphic is drawn by: the nearest Canvas among its ancestors (itself included).
    Canvas* GetCanvas() const;

    // The size it would like in a layout that controls its size (0 when it has no opinion).
    virtual glm::vec2 PreferredSize() const { return {0, 0}; }
    // Appends this graphic's draw items.
    virtual void AppendDrawItems(DrawContext& context) const = 0;

  protected:
    Graphic() = default;
    explicit Graphic(glm::vec4 defaultColor) : color(defaultColor) {}
    void Awake() override;

  private:
    glm::vec4 color{1, 1, 1, 1};
    glm::vec4 tint{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace engine::ui
