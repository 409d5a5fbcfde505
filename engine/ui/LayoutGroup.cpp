/*
 * Measures children, lets the layout maths compute cells and writes those cells back to the
 * children's rects. Rebuild drives this: it collects the children, calls the subclass's Arrange,
 * which places them through PlaceChild, and then stores a signature of the inputs.
 * RebuildIfChanged compares a fresh signature with the stored one. Measuring recurses through
 * nested groups by way of PreferredSize, while placing handles one level at a time, so parents
 * must be placed before their child groups.
 */
#include "engine/ui/LayoutGroup.h"

#include <bit>
#include <cstring>
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

void Mix(std::uint64_t& h, std::uint64_t v) {
    // The running hash feeds into the new one through its shifts, so the order of values counts as
    // well as the values.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void Mix(std::uint64_t& h, float v) {
    // Hashes the bits, not the number: 0 and -0 differ, while an unchanged NaN stays equal to
    // itself and causes no endless rebuilds.
    Mix(h, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)));
}
void Mix(std::uint64_t& h, glm::vec2 v) {
    Mix(h, v.x);
    Mix(h, v.y);
}

// What a child asks of a layout: a nested group's own measure, else the largest wish of its graphics.
LayoutChildSizes ChildWishes(RectTransform& child) {
    LayoutChildSizes sizes;
    sizes.current = child.GetRect().Size();
    GameObject* go = child.GetGameObject();
    // An enabled group speaks for the whole object, so the size of a background graphic beside it
    // is ignored. A disabled one leaves the choice to the graphics.
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->IsEnabled()) {
        sizes.preferred = group->PreferredSize();
        return sizes;
    }
    // The maximum is taken per component: graphics wishing 100 x 20 and 40 x 50 give 100 x 50.
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->IsEnabled()) sizes.preferred = glm::max(sizes.preferred, g->PreferredSize());
    return sizes;
}

// Keeps the order of the children, on which the index matching in Arrange relies.
std::vector<LayoutChildSizes> Wishes(const std::vector<RectTransform*>& children) {
    std::vector<LayoutChildSizes> out;
    out.reserve(children.size());
    for (RectTransform* c : children) out.push_back(ChildWishes(*c));
    return out;
}

}  // namespace

void LayoutGroup::Awake() {
    RectTransform::Of(GetGameObject());
}

// Looks at the child's own active flag, so children still count while an ancestor of the group is
// inactive.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    GameObject* go = GetGameObject();
    for (std::size_t i = 0, n = go->ChildCount(); i < n; ++i) {
        GameObject* child = go->ChildAt(i);
        if (!child->ActiveSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size, bool setWidth,
                             bool setHeight) {
    glm::vec2 delta = child.SizeDelta();
    if (setWidth) delta.x = size.x;
    if (setHeight) delta.y = size.y;
    // With both anchors at the top-left corner the size delta is the size.
    glm::vec2 corner{0, 1};
    if (child.AnchorMin() != corner || child.AnchorMax() != corner) {
        // The size has to be read before the anchors move, because the old size delta was relative
        // to the old anchors. It is kept on the axes the group does not set.
        glm::vec2 current = child.GetRect().Size();
        if (!setWidth) delta.x = current.x;
        if (!setHeight) delta.y = current.y;
        child.SetAnchors(corner, corner);
    }
    child.SetSizeDelta(delta);
    glm::vec2 pivot = child.Pivot();
    // Layout offsets run down from the top while anchored positions run up, hence the negated y.
    // For top-left (10, 20), size 100 x 30 and a centred pivot the result is (60, -35).
    child.SetAnchoredPosition({topLeft.x + delta.x * pivot.x, -topLeft.y - delta.y * (1 - pivot.y)});
}

std::uint64_t LayoutGroup::SettingsHash() const {
    std::uint64_t h = static_cast<std::uint64_t>(childAlignment);
    Mix(h, padding.left);
    Mix(h, padding.right);
    Mix(h, padding.top);
    Mix(h, padding.bottom);
    return h;
}

std::uint64_t LayoutGroup::Signature() const {
    std::uint64_t h = SettingsHash();
    RectTransform* own = GetGameObject()->GetComponent<RectTransform>();
    if (own) Mix(h, own->GetRect().Size());
    for (RectTransform* c : LayoutChildren()) {
        // The pointer stands for the child's identity, so adding, removing or reordering children
        // changes the hash.
        Mix(h, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(c)));
        LayoutChildSizes w = ChildWishes(*c);
        Mix(h, w.current);
        Mix(h, w.preferred);
        // PlaceChild works from the pivot, so a changed pivot needs a new placement.
        Mix(h, c->Pivot());
    }
    return h;
}

void LayoutGroup::Rebuild() {
    RectTransform* own = RectTransform::Of(GetGameObject());
    Arrange(LayoutChildren(), own->GetRect().Size());
    // Taken after Arrange, which may resize children: their current sizes are part of the hash,
    // and an earlier value would trigger another rebuild at the next check.
    lastSignature = Signature();
}

void LayoutGroup::RebuildIfChanged() {
    if (Signature() != lastSignature) Rebuild();
}

// Padding and alignment live in the base class, so they overwrite the copies inside settings
// before each use.
LinearLayoutSettings HorizontalOrVerticalLayoutGroup::Effective() const {
    LinearLayoutSettings s = settings;
    s.padding = padding;
    s.childAlignment = childAlignment;
    return s;
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    return MeasureLinearLayout(Effective(), Wishes(LayoutChildren())).preferred;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) {
    LinearLayoutSettings s = Effective();
    auto cells = ArrangeLinearLayout(s, size, Wishes(children));
    for (std::size_t i = 0; i < children.size(); ++i)
        PlaceChild(*children[i], cells[i].position, cells[i].size, s.controlChildWidth, s.controlChildHeight);
}

std::uint64_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
    std::uint64_t h = LayoutGroup::SettingsHash();
    Mix(h, settings.spacing);
    // One bit per flag, so combinations cannot collide: vertical with controlled height is 1 | 4 =
    // 5.
    Mix(h, static_cast<std::uint64_t>(settings.vertical | settings.controlChildWidth << 1 |
                                      settings.controlChildHeight << 2 | settings.forceExpandWidth << 3 |
                                      settings.forceExpandHeight << 4));
    return h;
}

GridLayoutSettings GridLayoutGroup::Effective() const {
    GridLayoutSettings s = settings;
    s.padding = padding;
    s.childAlignment = childAlignment;
    return s;
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    RectTransform* own = GetGameObject()->GetComponent<RectTransform>();
    // The grid's wish depends on its present size, because a flexible grid wraps at the current
    // width.
    glm::vec2 size = own ? own->GetRect().Size() : glm::vec2(0);
    return GridPreferredSize(Effective(), size, static_cast<int>(LayoutChildren().size()));
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) {
    auto cells = ArrangeGridLayout(Effective(), size, static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size() && i < cells.size(); ++i)
        PlaceChild(*children[i], cells[i].position, cells[i].size, true, true);
}

std::uint64_t GridLayoutGroup::SettingsHash() const {
    std::uint64_t h = LayoutGroup::SettingsHash();
    Mix(h, settings.cellSize);
    Mix(h, settings.spacing);
    // The factors keep the three choices apart as long as axis and constraint stay below 4: corner
    // 2, axis 1 and constraint 2 give 38.
    Mix(h, static_cast<std::uint64_t>(static_cast<int>(settings.startCorner) * 16 +
                                      static_cast<int>(settings.startAxis) * 4 +
                                      static_cast<int>(settings.constraint)));
    Mix(h, static_cast<std::uint64_t>(settings.constraintCount));
    return h;
}

namespace {

void RebuildTree(GameObject& go) {
    if (!go.ActiveInHierarchy()) return;
    // Synced before the groups on this object read its size in Rebuild.
    if (auto* rect = go.GetComponent<RectTransform>()) rect->Sync();
    for (LayoutGroup* group : go.GetComponents<LayoutGroup>())
        if (group->IsEnabled()) group->Rebuild();
    for (std::size_t i = 0, n = go.ChildCount(); i < n; ++i) RebuildTree(*go.ChildAt(i));
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->GetGameObject()) return;
    // A group's wishes are measured from its children on demand, so placing parents before children is
    // enough: each child group is arranged in the size its parent just gave it.
    RebuildTree(*rect->GetGameObject());
}

}  // namespace engine::ui
