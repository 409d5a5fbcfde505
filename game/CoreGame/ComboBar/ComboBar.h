#pragma once
// The combo bar: every removed piece fills it and starts it draining; a removal before it has drained
// raises the combo ("Combo x2" and up) and drains faster. Drained, it resets and hides itself.
//
// Its object must be active when the scene starts: it subscribes on its first frame (so the controller,
// subscribed when created, handles each kill first) and keeps listening while hidden.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/Boot/SignalBus.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace CoreGame::ComboBar {

class ComboBar final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::Image> Bar;  // its fill amount shows the time left
    engine::Ref<engine::ui::Text> Title;
    std::vector<float> times;  // drain seconds per combo value; entry 0 is never read
    float defaultTime = 1.0f;  // drain seconds once the combo has reached the length of `times`

    int CurrentCombo = 0;

    void OnGameStarted();
    void OnToysMatched();
    void ResetCombo();
    void UpdateTitle();
    void OnUpdateBar(float value);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::TweenHandle tween;
    ::SignalBus* SignalBus = nullptr;
    ::SignalBus::Subscriptions<ComboBar> subscriptions{this};
};

}  // namespace CoreGame::ComboBar
