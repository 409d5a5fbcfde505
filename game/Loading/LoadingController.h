#pragma once
// The full-screen loading overlay of a scene. Every scene starts covered by it; it fades out when the
// scene reports that it is set up, fades in to cover a level change, and fades in before it loads the
// other scene. Fades last GameMeta.LoadingFadeDuration on unscaled time (they run while the game is paused)
// and never cancel one another. The component sits on the overlay's own object, which it deactivates once
// uncovered; its signal handlers keep working while it is inactive.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"

class GameMeta;

namespace engine::ui {
class CanvasGroup;
}

namespace Cube {

class LoadingController final : public engine::Component {
  public:
    static constexpr const char* CoreSceneName = "GameScene";
    static constexpr const char* RoomSceneName = "SceneRooms";

    // Scene data: the overlay's group, whose alpha is faded.
    void SetCanvasGroup(engine::ui::CanvasGroup* group);

    // Covered: the overlay's object is active.
    bool IsCovering() const;
    float Alpha() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnShowRoom();
    void OnShowCore();
    void OnLoadingComplete();
    void OnStartLoading();
    void StartLoading();
    // Fades the alpha from `from` to `to`; `then` runs when the fade ends (unless this is gone).
    void Fade(float from, float to, void (LoadingController::*then)());
    void LoadNext();
    void Uncovered();
    void SetAlpha(float value);
    float Duration() const;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    std::string LoadingSceneName;
    SignalBus::Subscriptions<LoadingController> subscriptions{this};
    const ::GameMeta* GameMeta = nullptr;
};

}  // namespace Cube
