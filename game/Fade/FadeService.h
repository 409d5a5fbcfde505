#pragma once
// Lifts chosen objects above a dim layer: a lifted object moves under `Content` (keeping its world
// position) and goes back under its old parent when released. The divider is on exactly while something is
// lifted.

#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"

namespace engine {
class Transform;
}

namespace Fade {

class TurnOnObjectFadeSignal;
class TurnOffObjectFadeSignal;

class FadeService final : public engine::Component {
  public:
    // Scene data: the dim layer and the parent above it.
    void SetObjects(engine::GameObject* divider, engine::Transform* content);
    std::size_t LiftedCount() const { return ParentByObject.size(); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnTurnOnObject(const TurnOnObjectFadeSignal* signal);
    void OnTurnOffObject(const TurnOffObjectFadeSignal* signal);
    void UpdateFade();
    // The entry of `object`, or end().
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::Transform>>>::iterator Find(
        const engine::Transform* object);

    engine::Ref<engine::GameObject> Divider;
    engine::Ref<engine::Transform> Content;
    // Each lifted object with the parent it had (a null parent: it was a root). Handles, so an object
    // destroyed while lifted leaves no dangling key.
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::Transform>>> ParentByObject;
    SignalBus::Subscriptions<FadeService> subscriptions{this};
};

}  // namespace Fade
