/*
 * Throws copies of a sample picture from one point to another and reports when the last has gone.
 * Throw and ThrowFrom fill in the configured end points and pass on to ThrowTo, which creates all
 * copies at once and gives each its own delayed tween sequence. The last sequence ends in
 * CompleteThrow, which runs the caller's completion and then settles the shared count of active
 * throws that decides when the target is hidden. A throw that cannot start still runs its
 * completion, so callers must be ready for it to run before the call returns.
 */
#include "game/Helps/ThrowObjects.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace Helps {

namespace {

constexpr float CopyInterval = 0.15f;
constexpr float GrowTime = 0.2f;
constexpr float FlightTime = 0.6f;
constexpr float ShrinkTime = 0.3f;
constexpr float DestroyDelay = 0.1f;

}  // namespace

void ThrowObjects::Awake() {
    // Scene data fault: such a thrower throws nothing (each throw completes at once).
    if (CountThrowStars < 1)
        engine::Log::Error("ThrowObjects on \"" + GetGameObject()->GetName() + "\": CountThrowStars " +
                           std::to_string(CountThrowStars) + " is below 1; nothing is thrown");
}

// With 5 copies this is 0.75 + 0.6 + 0.3 + 0.1 = 1.75 s. The last copy starts at 0.6 s and lives
// 0.2 + 0.6 + 0.3 + 0.1 = 1.2 s, so it ends at 1.8 s: the formula leaves out GrowTime but counts
// one interval more than there are gaps.
float ThrowObjects::GetThrowDuration() const {
    return static_cast<float>(CountThrowStars) * CopyInterval + FlightTime + ShrinkTime + DestroyDelay;
}

void ThrowObjects::Throw(std::function<void()> OnCompleteAction) {
    if (!PointFrom) {
        engine::Log::Error("ThrowObjects: Throw without PointFrom; nothing is thrown");
        if (OnCompleteAction) OnCompleteAction();
        return;
    }
    ThrowFrom(PointFrom->Position(), std::move(OnCompleteAction));
}

void ThrowObjects::ThrowFrom(glm::vec3 fromPosition, std::function<void()> OnCompleteAction) {
    if (!PointTo) {
        engine::Log::Error("ThrowObjects: ThrowFrom without PointTo; nothing is thrown");
        if (OnCompleteAction) OnCompleteAction();
        return;
    }
    // The target's position is read once here, so copies in flight do not follow it if it moves.
    ThrowTo(fromPosition, PointTo->Position(), std::move(OnCompleteAction));
}

void ThrowObjects::ThrowTo(glm::vec3 fromPosition, glm::vec3 toPosition,
                           std::function<void()> OnCompleteAction) {
    const int n = CountThrowStars;
    if (n <= 0) {
        // Nothing to throw; completing at once keeps the caller's flow going, where none would stall it.
        engine::Log::Error("ThrowObjects: CountThrowStars " + std::to_string(n) +
                           " is below 1; nothing is thrown");
        if (OnCompleteAction) OnCompleteAction();
        return;
    }
    // A hide still pending from an earlier throw would switch the target off during this one, so
    // it is cancelled first. What is shown is PointTo, even when the caller passed another
    // toPosition.
    if (AutoShowHide) {
        _hideDelayTween.Kill();
        _hideDelayTween = {};
        ShowPointTo(true);
        ++_activeThrows;
    }
    // Shared by the copies; only the last copy's sequence runs it.
    auto onComplete = std::make_shared<std::function<void()>>(std::move(OnCompleteAction));
    const engine::Ref<ThrowObjects> self(this);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = CopySample(fromPosition);
        if (!copy) {
            // No picture to throw: the throw still ends, at once.
            CompleteThrow(*onComplete);
            return;
        }
        const engine::Ref<engine::Transform> t(copy->GetTransform());
        auto sequence = engine::Tween::Sequence();
        // The joined shrink runs during the first half of the flight, so a copy reaches the target
        // at scale 0.3 and then shrinks to nothing there.
        sequence.Append(engine::Tween::Scale(t, 1.0f, GrowTime))
            .Append(engine::Tween::Move(t, toPosition, FlightTime).SetEase(engine::Ease::OutCubic))
            .Join(engine::Tween::Scale(t, 0.3f, ShrinkTime))
            .Append(engine::Tween::Scale(t, 0.0f, ShrinkTime))
            .AppendInterval(DestroyDelay)
            .AppendCallback([t] {
                // The copy may already have been destroyed, for instance along with its layer.
                if (!t) return;
                t->SetParent(nullptr, true);
                engine::Object::DestroyImmediate(t->GetGameObject());
            });
        // All sequences last equally long and the last copy starts latest, so its end is the end
        // of the throw. This callback follows the one that destroys the copy.
        if (i == n - 1)
            // With the thrower gone its caller may be gone too: the copy still ends, the completion does not.
            sequence.AppendCallback([self, onComplete] {
                if (self) self->CompleteThrow(*onComplete);
            });
        sequence.SetDelay(static_cast<float>(i) * CopyInterval).SetUpdate(true);
    }
}

// Builds a new image instead of cloning the object: size, colour, sprite and two image flags are
// carried over, while children and other components are not. A sample without an Image gives a
// plain white picture, and one without a RectTransform is 100 by 100.
engine::GameObject* ThrowObjects::CopySample(glm::vec3 position) const {
    auto* sample = ObjectSample.Get();
    auto* layer = AnimationLayer.Get();
    if (!sample || !layer) {
        engine::Log::Error("ThrowObjects: ObjectSample or AnimationLayer is not set; nothing is thrown");
        return nullptr;
    }
    const auto* sampleRect = sample->GetGameObject()->GetComponent<engine::ui::RectTransform>();
    const auto* sampleImage = sample->GetGameObject()->GetComponent<engine::ui::Image>();
    auto* image = engine::ui::CreateImage(sample->GetGameObject()->GetName(), layer->GetTransform(),
                                          sampleRect ? sampleRect->SizeDelta() : glm::vec2(100.0f),
                                          sampleImage ? sampleImage->Color() : glm::vec4(1.0f),
                                          sampleImage ? sampleImage->GetSprite() : nullptr);
    if (sampleImage) {
        image->SetPreserveAspect(sampleImage->PreserveAspect());
        image->SetRaycastTarget(sampleImage->RaycastTarget());
    }
    engine::Transform* t = image->GetTransform();
    // Copies wait out their start delay already on the layer, so scale 0 keeps them unseen until
    // they grow.
    t->SetLocalScale(glm::vec3(0.0f));
    t->SetPosition(position);
    return image->GetGameObject();
}

void ThrowObjects::CompleteThrow(std::function<void()>& onComplete) {
    engine::Log::Info("Animation complete!");
    if (onComplete) {
        // The shared function is emptied before the call, so it cannot run a second time, even if
        // the call leads back here.
        auto call = std::move(onComplete);
        onComplete = nullptr;
        call();
    }
    if (!AutoShowHide) return;
    // The count drops after the completion has run, so a throw started inside it is already
    // included and keeps the target shown. With two throws active, the first to end sees 2 and
    // returns; the second sees 1 and schedules the hide.
    const int before = _activeThrows--;
    if (before >= 2) return;
    _activeThrows = 0;
    const engine::Ref<ThrowObjects> self(this);
    _hideDelayTween = engine::Tween::DelayedCall(
                          HideDelay,
                          [self] {
                              if (!self) return;
                              self->ShowPointTo(false);
                              self->_hideDelayTween = {};
                          },
                          true)
                          .SetLink(this);
}

void ThrowObjects::ShowPointTo(bool show) const {
    if (auto* point = PointTo.Get()) point->GetGameObject()->SetActive(show);
}

}  // namespace Helps
