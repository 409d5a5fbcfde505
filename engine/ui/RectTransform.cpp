/*
 * Keeps two views of an element's place in step: the anchored layout values here and the local
 * position in its Transform. Setters first pull in a position written straight to the Transform,
 * then change a layout value, and Sync writes the resulting position back. The last written
 * position and its reference point are remembered, which is how an outside move is told from the
 * class's own write. Rects are computed on demand from the parent chain, so a parent's resize
 * shows in the size at once, but the position follows only at the next Sync.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectMath.h"

namespace engine::ui {

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rect = object->GetComponent<RectTransform>()) return rect;
    return object->AddComponent<RectTransform>();
}

// Const because getters need it too, so the fields it updates act as a cache. With reference x 50
// and anchored x 10 the last write was 60; if the Transform now holds 75, the anchored x becomes
// 25.
void RectTransform::PullFromTransform() const {
    Transform* t = GetTransform();
    if (!t) return;
    glm::vec3 local = t->LocalPosition();
    if (!synced) {
        // First look: whatever the Transform holds counts as placed from a zero reference.
        anchoredPosition = glm::vec2(local);
        writtenLocal = glm::vec2(local);
        writtenReference = {0, 0};
        synced = true;
        return;
    }
    if (glm::vec2(local) != writtenLocal) {
        anchoredPosition = glm::vec2(local) - writtenReference;
        writtenLocal = glm::vec2(local);
    }
}

void RectTransform::Sync() {
    Transform* t = GetTransform();
    if (!t) return;
    PullFromTransform();
    RectTransform* parent = ParentRect();
    UIRect parentRect = parent ? parent->GetRect() : UIRect{};
    glm::vec2 reference = AnchorReferencePoint(parentRect, anchorMin, anchorMax, pivot);
    glm::vec2 local = reference + anchoredPosition;
    glm::vec3 current = t->LocalPosition();
    // Only x and y are driven by the layout; z stays as the Transform has it.
    if (glm::vec2(current) != local) t->SetLocalPosition({local.x, local.y, current.z});
    writtenLocal = local;
    writtenReference = reference;
}

// The size must be taken while the old parent still counts, since stretched anchors make it depend
// on that parent.
void RectTransform::OnBeforeParentChange() {
    PullFromTransform();
    sizeBeforeMove = GetRect().Size();
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    Transform* t = GetTransform();
    if (!t) return;
    if (!worldPositionStays) {
        Sync();
        return;
    }
    RectTransform* parent = ParentRect();
    const UIRect parentRect = parent ? parent->GetRect() : UIRect{};
    // Keeps the size across the move: a width of 100 with anchors 0 to 1 under a parent 300 wide
    // gives a delta of -200.
    sizeDelta = sizeBeforeMove - (anchorMax - anchorMin) * parentRect.Size();
    const glm::vec2 reference = AnchorReferencePoint(parentRect, anchorMin, anchorMax, pivot);
    const glm::vec2 local(t->LocalPosition());
    anchoredPosition = local - reference;
    writtenLocal = local;
    writtenReference = reference;
    synced = true;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    PullFromTransform();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    // Must come before the assignment: otherwise the pull inside Sync could replace the new value
    // with a pending outside move.
    PullFromTransform();
    anchoredPosition = value;
    Sync();
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    PullFromTransform();
    anchorMin = value;
    Sync();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    PullFromTransform();
    anchorMax = value;
    Sync();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    PullFromTransform();
    anchorMin = min;
    anchorMax = max;
    Sync();
}

void RectTransform::SetPivot(glm::vec2 value) {
    PullFromTransform();
    pivot = value;
    Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    PullFromTransform();
    sizeDelta = value;
    Sync();
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (glm::vec2(1) - pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // OffsetMin also pulls from the Transform, so anchoredPosition is current below. Shrinking the
    // size while shifting by the share beyond the pivot leaves OffsetMax unchanged.
    glm::vec2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1) - pivot);
    Sync();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->GetRect().Size()[i] : 0;
    glm::vec2 delta = sizeDelta;
    // For size 150, parent 200 and anchors 0.25 to 0.75, the anchors already span 100, so the
    // delta is 50.
    delta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
    PullFromTransform();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    Sync();
}

UIRect RectTransform::GetRect() const {
    RectTransform* parent = ParentRect();
    glm::vec2 parentSize = parent ? parent->GetRect().Size() : glm::vec2(0);
    return PivotRect(AnchoredRectSize(parentSize, anchorMin, anchorMax, sizeDelta), pivot);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    UIRect r = GetRect();
    return {glm::vec3{r.x, r.y, 0}, glm::vec3{r.x, r.YMax(), 0}, glm::vec3{r.XMax(), r.YMax(), 0},
            glm::vec3{r.XMax(), r.y, 0}};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    if (Transform* t = GetTransform())
        for (auto& c : corners) c = t->TransformPoint(c);
    return corners;
}

RectTransform* RectTransform::ParentRect() const {
    // Only the direct parent's rect counts: a plain Transform in between ends the UI tree.
    Transform* t = GetTransform();
    Transform* parent = t ? t->GetParent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace engine::ui
