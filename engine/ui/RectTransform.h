#pragma once
// The rectangle of a UI element, kept BESIDE the object's Transform (a component, not a Transform subclass):
// the Transform stays the one source of position, rotation and scale, so tweens, SetParent and world
// positions work on UI objects as on any other, and the rect only decides the local x/y.
//
// The local position's x/y is always "anchor reference point in the parent's rect + anchoredPosition".
// Writing either side keeps the other in step: SetAnchoredPosition moves the Transform, and a Transform move
// (a local-position tween) shows up in AnchoredPosition() at the next read. z is left to the Transform.
// Anchors, pivot and sizes are in the canvas's reference units; the canvas scales them to the screen.

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
  public:
    // The object's rect transform, added when it has none (null for a null object).
    static RectTransform* Of(GameObject* object);

    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    // Edges relative to the anchors: lower-left and upper-right corner offsets.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 value);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 value);
    // Gives the rect this size along an axis, whatever its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    // The rect in local space, around the pivot.
    UIRect GetRect() const;
    // BL, TL, TR, BR.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // The nearest ancestor's rect transform (null at a UI root).
    RectTransform* ParentRect() const;
    // Re-derives the Transform's local x/y from anchors and the parent's current rect. The UI runs it every
    // frame top-down before drawing and hit-testing; setters run it at once.
    void Sync();

  protected:
    // A move with the world placement kept keeps the rect where it shows: its size and, through the
    // Transform, its pivot's world point stay, so anchoredPosition and sizeDelta are measured anew against
    // the new parent. A move with the local values kept keeps anchoredPosition and sizeDelta.
    void OnBeforeParentChange() override;
    void OnParentChanged(bool worldPositionStays) override;

  private:
    void PullFromTransform() const;

    glm::vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    mutable glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};
    // What Sync last wrote, to notice Transform moves made behind the rect's back.
    mutable glm::vec2 writtenLocal{0, 0};
    mutable glm::vec2 writtenReference{0, 0};
    mutable bool synced = false;
    glm::vec2 sizeBeforeMove{0, 0};
};

}  // namespace engine::ui
