#pragma once
// The heads-up display and the pause popup as "GameScene" builds them, over the boot objects and the
// overlays but without the puzzle controller, so a test drives the HUD's signals itself. Buttons are
// pressed by injected pointer events where they show on the screen.

#include <optional>
#include <string>

#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/PausePopupBuilder.h"
#include "game/Scenes/PuzzleHud.h"
#include "game/Scenes/SceneOverlays.h"
#include "tests/game/Boot/BootFixture.h"
#include "tests/game/Popups/PopupFlow.h"

namespace testing_game {

class HudScene : public BootedGame {
  protected:
    void StartHud(std::shared_ptr<const GameMeta> meta = TestMeta()) {
        engine.Scenes().RegisterScene("GameScene", [this, meta](engine::Scene& scene) {
            game::BuildBootObjects(scene, meta);
            const game::SceneOverlays overlays = game::BuildSceneOverlays(scene);
            pause = game::BuildPausePopup(overlays, game::PopupKit::Load());
            hud = game::BuildPuzzleHud(scene);
        });
        engine.LoadSceneNow("GameScene");
        engine.Step(2);  // first frames: the combo bar subscribes
        // As a level set-up ends: the loading overlay fades out and lets the pointer through.
        Bus().Fire<Cube::Signals::LoadingCompleteSignal>();
        engine.Advance(1.0);
    }
    // The authored configuration of the game.
    static std::shared_ptr<const GameMeta> ContentMeta() {
        static const auto meta = game::LoadGameMeta(engine::Paths::ContentDir() / "config");
        return meta;
    }
    template <class T>
    static engine::ui::Button* ButtonOf(T* component) {
        return component ? component->template GetComponent<engine::ui::Button>() : nullptr;
    }
    template <class T>
    static bool Shown(const engine::Ref<T>& part) {
        return part && part->GetGameObject()->ActiveSelf();
    }

    game::PuzzleHud hud;
    game::PausePopupObjects pause;
};

}  // namespace testing_game
