/*
 * Turns the registered canvases into a draw list and answers pointer hit-tests. Both paths first
 * run the layout, then sort the canvases back to front and send each through the same recursive
 * Walk, which hands every active object its inherited alpha, raycast blocking and masks; a visitor
 * then emits draw items or collects hits. Sharing the order and the walk keeps hits in step with
 * what is drawn. The rest tracks the current system and routes typed text and keys to the one
 * focused field.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <functional>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/EngineBridge.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {

// Head of a chain: each system keeps the one it replaced in `previous`.
UISystem* current = nullptr;

// The state a subtree inherits while the UI walks a canvas.
struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    // Overlap of the enclosing masks' screen bounds, meaningful only while `clipped` is true.
    UIRect clip;
    std::vector<const RectTransform*> masks;  // enclosing masks, outermost first
};

// Applies the canvas groups on `go` to the inherited state.
void ApplyGroups(const GameObject& go, WalkState& state) {
    for (CanvasGroup* group : go.GetComponents<CanvasGroup>()) {
        if (!group->IsEnabled()) continue;
        // The reset has to come before this group's own values are applied. Under a parent at
        // alpha 0.5, a group at 0.8 gives 0.4, or 0.8 when it ignores its parents.
        if (group->IgnoreParentGroups()) {
            state.alpha = 1;
            state.blocksRaycasts = true;
        }
        state.alpha *= group->Alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
    }
}

const Mask* EnabledMask(const GameObject& go) {
    for (Mask* m : go.GetComponents<Mask>())
        if (m->IsEnabled()) return m;
    return nullptr;
}

// Bounding box in screen pixels of a rect that may be rotated: a 100 px square turned by 45
// degrees gives a box about 141 px wide. Hit-tests therefore use the rects in `masks`, not this
// box.
UIRect ScreenBounds(const Canvas& canvas, const RectTransform& rect) {
    auto corners = rect.GetWorldCorners();
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (const auto& c : corners) {
        glm::vec2 p(canvas.WorldToScreen(c));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UIRect::MinMax(lo, hi);
}

// Visits every active object of the canvas in draw order (parent before children, siblings in order), with
// the state its own groups and its ancestors' groups and masks give it.
void Walk(const Canvas& canvas, GameObject& go, WalkState state,
          const std::function<void(GameObject&, const WalkState&, const Mask*)>& visit) {
    if (!go.ActiveInHierarchy()) return;
    // `state` is this call's own copy, so changes reach the descendants but not the siblings.
    ApplyGroups(go, state);
    const Mask* mask = EnabledMask(go);
    visit(go, state, mask);
    // Masking starts after the visit, so a mask clips its descendants and not its own graphic.
    // Nested masks narrow the clip: x 0..100 and x 60..160 leave 60..100. Masks that do not
    // overlap leave an empty clip with `clipped` still true, which must not be read as unclipped.
    if (mask) {
        if (auto* rect = go.GetComponent<RectTransform>()) {
            UIRect bounds = ScreenBounds(canvas, *rect);
            state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
            state.masks.push_back(rect);
        }
    }
    for (std::size_t i = 0, n = go.ChildCount(); i < n; ++i) Walk(canvas, *go.ChildAt(i), state, visit);
}

void SyncRects(GameObject& go) {
    if (!go.ActiveInHierarchy()) return;
    // The parent's rect and layout groups are settled before the recursion, since the children's
    // rects depend on them.
    if (auto* rect = go.GetComponent<RectTransform>()) rect->Sync();
    for (LayoutGroup* group : go.GetComponents<LayoutGroup>())
        if (group->IsActiveAndEnabled()) group->RebuildIfChanged();
    for (std::size_t i = 0, n = go.ChildCount(); i < n; ++i) SyncRects(*go.ChildAt(i));
}

const Camera* CanvasCamera(const Canvas& canvas) {
    return canvas.EffectiveRenderMode() == CanvasRenderMode::ScreenSpaceCamera ? canvas.WorldCamera()
                                                                               : nullptr;
}

}  // namespace

UISystem::UISystem() : previous(current) {
    current = this;
}

UISystem::~UISystem() {
    // Systems should be destroyed in reverse order of construction, because `previous` is a plain
    // pointer.
    if (current == this) current = previous;
}

UISystem* UISystem::Current() {
    return current;
}

glm::vec2 UISystem::ScreenSize() const {
    if (screenSize.x > 0 && screenSize.y > 0) return screenSize;
    if (InputState* input = InputState::Current()) return glm::vec2(input->ScreenSize());
    return {1080, 1920};
}

void UISystem::SetScreenSize(glm::vec2 pixels) {
    // A size with a zero or negative side is ignored and the last good one stays.
    if (pixels.x > 0 && pixels.y > 0) screenSize = pixels;
}

void UISystem::RegisterCanvas(Canvas* canvas) {
    if (!canvas) return;
    // Removing first keeps a canvas in the list only once and moves a re-registered one to the
    // end, so it draws in front on a tie.
    UnregisterCanvas(canvas);
    canvases.emplace_back(canvas);
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    // Also drops entries whose canvas no longer exists.
    std::erase_if(canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> UISystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases) {
        Canvas* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (Canvas::RootCanvasOf(c->GetGameObject()) != c) continue;  // nested canvases draw with their root
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        bool aOverlay = a->EffectiveRenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        bool bOverlay = b->EffectiveRenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        // Camera canvases come first whatever their sorting orders: one of order 50 still draws
        // behind an overlay of order 0.
        if (aOverlay != bOverlay) return !aOverlay;
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        // Between camera canvases of equal order the farther plane draws first, 200 before 100.
        // Remaining ties keep registration order through the stable sort.
        if (!aOverlay && a->PlaneDistance() != b->PlaneDistance())
            return a->PlaneDistance() > b->PlaneDistance();
        return false;
    });
    return out;
}

void UISystem::UpdateLayout() {
    for (Canvas* canvas : SortedCanvases()) {
        // The canvas rect is set first because the rects below it are laid out inside it.
        canvas->UpdateCanvasRect(ScreenSize());
        SyncRects(*canvas->GetGameObject());
    }
}

UIDrawList UISystem::BuildDrawList() {
    UpdateLayout();
    UIDrawList list;
    for (Canvas* canvas : SortedCanvases()) {
        UIDrawCanvas& entry = list.canvases.emplace_back();
        entry.canvas = canvas;
        entry.renderMode = canvas->EffectiveRenderMode();
        entry.sortingOrder = canvas->SortingOrder();
        entry.camera = CanvasCamera(*canvas);
        entry.planeDistance = canvas->PlaneDistance();
        entry.scaleFactor = canvas->ScaleFactor();
        // One canvas' items are contiguous: with 12 items here and 17 after the walk, it owns
        // items 12 to 16.
        entry.firstItem = list.items.size();
        DrawContext context;
        context.list = &list;
        context.canvasIndex = static_cast<int>(list.canvases.size() - 1);
        context.canvas = canvas;
        Walk(*canvas, *canvas->GetGameObject(), {},
             [&](GameObject& go, const WalkState& state, const Mask* mask) {
                 // One context serves the whole canvas, so the inherited state is refreshed for
                 // each object before its graphics append.
                 context.alpha = state.alpha;
                 context.clipped = state.clipped;
                 context.clip = state.clip;
                 // Skips only this object's graphics; Walk still visits the children and clips
                 // them to the mask.
                 if (mask && !mask->ShowMaskGraphic()) return;
                 for (Graphic* g : go.GetComponents<Graphic>())
                     if (g->IsActiveAndEnabled()) g->AppendDrawItems(context);
             });
        list.canvases[context.canvasIndex].itemCount = list.items.size() - entry.firstItem;
    }
    return list;
}

std::vector<UIRaycastHit> UISystem::RaycastAll(glm::vec2 screenPoint) {
    return Raycast(nullptr, screenPoint);
}

std::vector<UIRaycastHit> UISystem::RaycastCanvas(const Canvas* canvas, glm::vec2 screenPoint) {
    if (!canvas) return {};
    return Raycast(canvas, screenPoint);
}

std::vector<UIRaycastHit> UISystem::Raycast(const Canvas* only, glm::vec2 screenPoint) {
    UpdateLayout();
    std::vector<UIRaycastHit> hits;
    auto sorted = SortedCanvases();
    for (std::size_t rank = 0; rank < sorted.size(); ++rank) {
        Canvas* canvas = sorted[rank];
        // Skipping here keeps `rank` the position among all sorted canvases. A nested canvas
        // passed as `only` matches nothing and gives no hits.
        if (only && canvas != only) continue;
        const Camera* camera = CanvasCamera(*canvas);
        int depth = 0;
        Walk(*canvas, *canvas->GetGameObject(), {}, [&](GameObject& go, const WalkState& state, const Mask*) {
            for (Graphic* g : go.GetComponents<Graphic>()) {
                // Counted before the tests, so disabled graphics use up numbers too and each depth
                // is unique within its canvas.
                ++depth;
                if (!g->IsActiveAndEnabled() || !g->RaycastTarget() || !state.blocksRaycasts) continue;
                if (!RectTransformUtility::RectangleContainsScreenPoint(g->GetRectTransform(), screenPoint,
                                                                        camera))
                    continue;
                bool insideMasks =
                    std::all_of(state.masks.begin(), state.masks.end(), [&](const RectTransform* m) {
                        return RectTransformUtility::RectangleContainsScreenPoint(m, screenPoint, camera);
                    });
                if (!insideMasks) continue;
                UIRaycastHit hit;
                hit.graphic = g;
                hit.canvas = canvas;
                hit.canvasRank = static_cast<int>(rank);
                hit.depth = depth;
                if (camera) {
                    glm::vec3 origin, direction, world;
                    bridge::ScreenRay(*camera, screenPoint, origin, direction);
                    // If no world point is found, the distance stays 0.
                    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(g->GetRectTransform(),
                                                                                 screenPoint, camera, world))
                        hit.distance = glm::length(world - origin);
                }
                hits.push_back(hit);
            }
        });
    }
    // Reverses draw order, canvas before depth: rank 2 at depth 1 comes ahead of rank 1 at depth
    // 9.
    std::sort(hits.begin(), hits.end(), [](const UIRaycastHit& a, const UIRaycastHit& b) {
        if (a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
        return a.depth > b.depth;
    });
    return hits;
}

void UISystem::SetFocusedField(InputField* field) {
    InputField* old = focused.Get();
    if (old == field) return;
    // The new focus is stored before the old field fires its end-edit event, so a listener that
    // reads or changes the focus works on the new state.
    focused = Ref<InputField>(field);
    if (old) old->FireEndEdit();
}

void UISystem::InjectTextInput(std::string_view utf8) {
    if (InputField* field = focused.Get()) field->AppendText(utf8);
}

void UISystem::InjectKey(UIKey key) {
    // Keys are dropped when no field has the focus.
    InputField* field = focused.Get();
    if (!field) return;
    switch (key) {
        case UIKey::Backspace:
            field->Backspace();
            break;
        case UIKey::Submit:
            field->Submit();
            break;
        case UIKey::Cancel:
            field->DeactivateInputField();
            break;
    }
}

}  // namespace engine::ui

namespace engine {

UIDrawList BuildUIDrawList(ui::UISystem& ui, glm::vec2 screenSizePx) {
    // The size has to be set before building, because the layout reads it.
    ui.SetScreenSize(screenSizePx);
    return ui.BuildDrawList();
}

}  // namespace engine
