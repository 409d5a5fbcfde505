/*
 * Adds one object whose Start passes the advertising service a continuation that fires
 * LoadingCompleteSignal. If a GameController is found it does nothing; without the service it logs
 * an error and the signal is not fired from here.
 */
#include "game/Scenes/AdsSetupStandIn.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/Ads/AdsService.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/GameController.h"
#include "game/Loading/LoadingSignals.h"

namespace game {

namespace {

class AdsSetupStandIn final : public engine::Component {
  protected:
    void Start() override {
        if (engine::FindObjectOfType<Cube::GameController>(true)) return;
        if (!Services::AdsService) {
            engine::Log::Error("Ads set-up stand-in: no advertising service");
            return;
        }
        // The continuation captures nothing and looks the signal bus up when it runs, so it does
        // not depend on this component or on an earlier bus pointer.
        Services::AdsService->Setup(
            [] {
                engine::Log::Info("Ads set-up stand-in: the scene is set up");
                if (Services::SignalBus) Services::SignalBus->Fire<Cube::Signals::LoadingCompleteSignal>();
            },
            engine::Ref<engine::Object>(this));
    }
};

}  // namespace

void BuildAdsSetupStandIn(engine::Scene& scene) {
    scene.CreateGameObject("AdsSetupStandIn")->AddComponent<AdsSetupStandIn>();
}

}  // namespace game
