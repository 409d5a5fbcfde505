#pragma once
// Tweens of UI values on top of the generic value tween. Each takes its component as target, so
// Tween::Kill(component) stops it and it dies silently with the component.
//
//   ui::UITween::AnchorPosY(row, -70.0f, 1.0f).SetEase(Ease::OutBounce).SetUpdate(true);
//   ui::UITween::Fade(loadingGroup, 0.0f, 0.5f).OnComplete(...);

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace engine::ui {

class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

class UITween {
  public:
    static TweenHandle AnchorPos(RectTransform* rect, glm::vec2 end, float duration);
    static TweenHandle AnchorPosX(RectTransform* rect, float end, float duration);
    static TweenHandle AnchorPosY(RectTransform* rect, float end, float duration);
    static TweenHandle SizeDelta(RectTransform* rect, glm::vec2 end, float duration);
    static TweenHandle Fade(CanvasGroup* group, float end, float duration);
    static TweenHandle Fade(Graphic* graphic, float end, float duration);
    static TweenHandle Color(Graphic* graphic, glm::vec4 end, float duration);
    static TweenHandle FillAmount(Image* image, float end, float duration);
};

}  // namespace engine::ui
