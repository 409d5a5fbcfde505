#pragma once
// A wait indicator with an endlessly turning spinner, shown and hidden by two signals. It starts hidden;
// the spinner turns on unscaled time whether or not it is seen.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"

namespace PendingLoading {

class PendingLoadingController final : public engine::Component {
  public:
    // Scene data: the indicator, and the part of it that turns.
    void SetObjects(engine::GameObject* loadingObject, engine::GameObject* spinner);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnShowLoading();
    void OnHideLoading();

    engine::Ref<engine::GameObject> loadingObject;
    engine::Ref<engine::GameObject> spinner;
    SignalBus::Subscriptions<PendingLoadingController> subscriptions{this};
};

}  // namespace PendingLoading
