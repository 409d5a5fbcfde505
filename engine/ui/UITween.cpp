/*
 * Makes tweens of UI properties by giving the generic value tween a getter and a setter for one
 * component. The public methods all go through Bound, which wraps that pair in checks that the
 * component still exists and makes it the tween's target.
 */
#include "engine/ui/UITween.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// A value tween over a component's property, bound to the component's life. A null component gives a
// tween that reads and writes nothing.
template <class T, class C, class Get, class Set>
TweenHandle Bound(C* component, T end, float duration, Get get, Set set) {
    // Both lambdas copy the Ref, because they outlive this call, and test it on each use: once the
    // component is gone, reads give T{} and writes do nothing.
    Ref<C> ref(component);
    auto handle = Tween::To<T>([ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; },
                               [ref, set](T v) {
                                   if (ref) set(*ref.Get(), v);
                               },
                               end, duration);
    // A null component leaves the tween without a target, so killing by component cannot reach it.
    if (component) handle.SetTarget(component);
    return handle;
}

}  // namespace

// Writes both axes on each step, so it conflicts with an AnchorPosX or AnchorPosY tween running on
// the same rect.
TweenHandle UITween::AnchorPos(RectTransform* rect, glm::vec2 end, float duration) {
    return Bound<glm::vec2>(
        rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); });
}

TweenHandle UITween::AnchorPosX(RectTransform* rect, float end, float duration) {
    return Bound<float>(
        rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float x) {
            // y is read at each write, not captured at the start: if another tween has moved it
            // from 0 to -70 meanwhile, -70 is kept.
            r.SetAnchoredPosition({x, r.AnchoredPosition().y});
        });
}

TweenHandle UITween::AnchorPosY(RectTransform* rect, float end, float duration) {
    return Bound<float>(
        rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float y) {
            // x likewise comes from the present position, so AnchorPosX and AnchorPosY can run
            // together for a diagonal move.
            r.SetAnchoredPosition({r.AnchoredPosition().x, y});
        });
}

TweenHandle UITween::SizeDelta(RectTransform* rect, glm::vec2 end, float duration) {
    return Bound<glm::vec2>(
        rect, end, duration, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); });
}

TweenHandle UITween::Fade(CanvasGroup* group, float end, float duration) {
    return Bound<float>(
        group, end, duration, [](CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

TweenHandle UITween::Fade(Graphic* graphic, float end, float duration) {
    return Bound<float>(
        graphic, end, duration, [](Graphic& g) { return g.Alpha(); },
        [](Graphic& g, float a) { g.SetAlpha(a); });
}

TweenHandle UITween::Color(Graphic* graphic, glm::vec4 end, float duration) {
    return Bound<glm::vec4>(
        graphic, end, duration, [](Graphic& g) { return g.Color(); },
        [](Graphic& g, glm::vec4 c) { g.SetColor(c); });
}

TweenHandle UITween::FillAmount(Image* image, float end, float duration) {
    return Bound<float>(
        image, end, duration, [](Image& i) { return i.FillAmount(); },
        [](Image& i, float f) { i.SetFillAmount(f); });
}

}  // namespace engine::ui
