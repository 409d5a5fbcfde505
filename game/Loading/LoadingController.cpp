/*
 * Drives the overlay through signals: a scene request stores the scene name, covers the screen if
 * needed and then loads, while a level change only covers. Completion fades the overlay out and
 * deactivates its object. That object's active flag is the single record of being covered, so it
 * is set when a fade-in begins and cleared only when a fade-out has ended.
 */
#include "game/Loading/LoadingController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Loading/LoadingSignals.h"

namespace Cube {

void LoadingController::SetCanvasGroup(engine::ui::CanvasGroup* group) {
    canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
}

bool LoadingController::IsCovering() const {
    return GetGameObject()->ActiveSelf();
}

float LoadingController::Alpha() const {
    return canvasGroup ? canvasGroup->Alpha() : 0.0f;
}

void LoadingController::Awake() {
    GameMeta = Services::GameMeta.get();
    if (!canvasGroup) engine::Log::Error("LoadingController: the overlay has no canvas group to fade");
    subscriptions.Add<Signals::ShowRoomSceneSignal>(&LoadingController::OnShowRoom);
    subscriptions.Add<Signals::ShowCoreSceneSignal>(&LoadingController::OnShowCore);
    subscriptions.Add<Signals::LoadingCompleteSignal>(&LoadingController::OnLoadingComplete);
    subscriptions.Add<Signals::StartLoadingSignal>(&LoadingController::OnStartLoading);
    // The scene opens fully covered without a fade, and stays so until LoadingCompleteSignal
    // arrives.
    SetAlpha(1.0f);
    GetGameObject()->SetActive(true);
}

void LoadingController::Start() {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void LoadingController::OnDestroy() {
    subscriptions.Clear();
}

void LoadingController::OnShowCore() {
    // Stored before StartLoading because LoadNext takes no argument and may run at once or only
    // after the fade.
    LoadingSceneName = CoreSceneName;
    StartLoading();
}

void LoadingController::OnShowRoom() {
    LoadingSceneName = RoomSceneName;
    StartLoading();
}

void LoadingController::StartLoading() {
    // An active overlay counts as covering even while it is still fading, so the load then starts
    // without waiting.
    if (IsCovering()) {
        LoadNext();
        return;
    }
    // Alpha goes to 0 before activation; otherwise the overlay could show at its old alpha before
    // the fade begins.
    SetAlpha(0.0f);
    GetGameObject()->SetActive(true);
    Fade(0.0f, 1.0f, &LoadingController::LoadNext);
}

void LoadingController::OnStartLoading() {
    if (IsCovering()) return;
    SetAlpha(0.0f);
    GetGameObject()->SetActive(true);
    Fade(0.0f, 1.0f, nullptr);
}

void LoadingController::OnLoadingComplete() {
    Fade(1.0f, 0.0f, &LoadingController::Uncovered);
}

void LoadingController::Fade(float from, float to, void (LoadingController::*then)()) {
    engine::Ref<LoadingController> self(this);
    // A fade of its own each time: two fades under way both write the alpha, and neither stops the other.
    engine::Tween::To<float>([from] { return from; },
                             [self](float a) {
                                 if (self) self->SetAlpha(a);
                             },
                             to, Duration())
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([self, then] {
            if (self && then) (self.Get()->*then)();
        });
}

void LoadingController::LoadNext() {
    engine::SceneManager::LoadScene(LoadingSceneName);
}

void LoadingController::Uncovered() {
    GetGameObject()->SetActive(false);
}

void LoadingController::SetAlpha(float value) {
    if (canvasGroup) canvasGroup->SetAlpha(value);
}

float LoadingController::Duration() const {
    // Without the meta data a fade lasts half a second.
    return GameMeta ? GameMeta->LoadingFadeDuration : 0.5f;
}

}  // namespace Cube
