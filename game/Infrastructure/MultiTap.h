#pragma once
// Recognises TapCount quick taps on a UI element (all within half a second, on game time) and then calls
// the receivers the scene data wired to MultipleTapEvents. The count starts over after a multiple tap,
// after one tap too many, or a second after the first tap.

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace Infrastructure {

class MultiTap final : public engine::Component, public engine::IPointerDownHandler {
  public:
    int TapCount = 0;                         // scene data
    engine::ui::UIEvent<> MultipleTapEvents;  // scene data

    void OnPointerDown(const engine::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool IsMultipleTap();

    int clicked = 0;
    float clicktime = 0.0f;
    static constexpr float clickdelay = 0.5f;
    static constexpr float resetDelay = 1.0f;
};

}  // namespace Infrastructure
