#pragma once
// Layout groups place their active children (anchored to the group's top-left). The UI re-runs a group's
// layout when its rect, settings or children changed since the last run (checked every frame before drawing
// and hit-testing); LayoutRebuilder::ForceRebuildLayoutImmediate runs it at once, nested groups innermost
// first, so sizes and positions can be read in the same frame. A child position moved by hand stays until
// the group changes again.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/LayoutMath.h"

namespace engine::ui {

class RectTransform;

class LayoutGroup : public Component {
  public:
    const LayoutPadding& Padding() const { return padding; }
    void SetPadding(LayoutPadding value) { padding = value; }
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value) { childAlignment = value; }

    // The size the group asks for (padding included), from its children's current wishes.
    virtual glm::vec2 PreferredSize() const = 0;
    // Places the children now.
    void Rebuild();
    // Rebuilds when something it depends on changed since the last Rebuild.
    void RebuildIfChanged();

  protected:
    void Awake() override;
    // Active children with a rect, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    virtual void Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) = 0;
    virtual std::uint64_t SettingsHash() const;
    // Puts a child's rect at a top-left offset and size inside this group (anchors and pivot kept, the
    // anchors set to the top-left corner).
    static void PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size, bool setWidth,
                           bool setHeight);

    LayoutPadding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

  private:
    std::uint64_t Signature() const;
    std::uint64_t lastSignature = 0;
};

// Children in a row (Horizontal) or a column (Vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float Spacing() const { return settings.spacing; }
    void SetSpacing(float value) { settings.spacing = value; }
    bool ChildControlWidth() const { return settings.controlChildWidth; }
    void SetChildControlWidth(bool value) { settings.controlChildWidth = value; }
    bool ChildControlHeight() const { return settings.controlChildHeight; }
    void SetChildControlHeight(bool value) { settings.controlChildHeight = value; }
    bool ChildForceExpandWidth() const { return settings.forceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { settings.forceExpandWidth = value; }
    bool ChildForceExpandHeight() const { return settings.forceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { settings.forceExpandHeight = value; }

    glm::vec2 PreferredSize() const override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) { settings.vertical = vertical; }
    void Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) override;
    std::uint64_t SettingsHash() const override;

  private:
    LinearLayoutSettings Effective() const;
    LinearLayoutSettings settings;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in equal cells, row by row (or column by column).
class GridLayoutGroup final : public LayoutGroup {
  public:
    glm::vec2 CellSize() const { return settings.cellSize; }
    void SetCellSize(glm::vec2 value) { settings.cellSize = value; }
    glm::vec2 Spacing() const { return settings.spacing; }
    void SetSpacing(glm::vec2 value) { settings.spacing = value; }
    GridCorner StartCorner() const { return settings.startCorner; }
    void SetStartCorner(GridCorner value) { settings.startCorner = value; }
    GridAxis StartAxis() const { return settings.startAxis; }
    void SetStartAxis(GridAxis value) { settings.startAxis = value; }
    GridConstraint Constraint() const { return settings.constraint; }
    void SetConstraint(GridConstraint value) { settings.constraint = value; }
    int ConstraintCount() const { return settings.constraintCount; }
    void SetConstraintCount(int value) { settings.constraintCount = value; }

    glm::vec2 PreferredSize() const override;

  protected:
    void Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) override;
    std::uint64_t SettingsHash() const override;

  private:
    GridLayoutSettings Effective() const;
    GridLayoutSettings settings;
};

class LayoutRebuilder {
  public:
    // Lays out `rect`'s subtree now: every layout group in it, innermost first for sizes, then placed
    // top-down.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine::ui
