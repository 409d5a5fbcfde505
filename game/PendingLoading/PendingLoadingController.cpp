/*
 * Switches an indicator object on and off by signal, while one endless tween, started in Awake,
 * turns the spinner independently of that. SetObjects has to come before Awake, which reads both
 * objects; either may be missing, and its part is then skipped.
 */
#include "game/PendingLoading/PendingLoadingController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/Boot/SignalBus.h"
#include "game/PendingLoading/PendingLoadingSignals.h"

namespace PendingLoading {

namespace {
// One full turn in 2 s, or 180 degrees per second.
constexpr float TurnSeconds = 2.0f;
}

void PendingLoadingController::SetObjects(engine::GameObject* indicator, engine::GameObject* turning) {
    loadingObject = engine::Ref<engine::GameObject>(indicator);
    spinner = engine::Ref<engine::GameObject>(turning);
}

void PendingLoadingController::Awake() {
    subscriptions.Add<HidePendingLoadingSignal>(&PendingLoadingController::OnHideLoading);
    subscriptions.Add<ShowPendingLoadingSignal>(&PendingLoadingController::OnShowLoading);
    if (loadingObject) loadingObject->SetActive(false);
    if (spinner) {
        // Relative and linear, so each loop adds a full turn at constant speed with no visible
        // stop between loops.
        engine::Tween::LocalRotate(engine::Ref<engine::Transform>(spinner->GetTransform()),
                                   {0.0f, 0.0f, -360.0f}, TurnSeconds, engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .SetLoops(-1);
    }
}

void PendingLoadingController::OnDestroy() {
    subscriptions.Clear();
    // The tween loops without end and no handle to it is kept, so it is stopped through its
    // target, the spinner's transform.
    if (spinner) engine::Tween::Kill(spinner->GetTransform());
}

void PendingLoadingController::OnShowLoading() {
    if (loadingObject) loadingObject->SetActive(true);
}

void PendingLoadingController::OnHideLoading() {
    if (loadingObject) loadingObject->SetActive(false);
}

}  // namespace PendingLoading
