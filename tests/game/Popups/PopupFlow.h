#pragma once
// What the popup flow tests share: checked presses (tests/support/Press.h), finding a popup's buttons,
// opening popups through the manager, quick SDK stand-ins and waiting for the puzzle to play.

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/Button.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/Pause/PausePopup.h"
#include "game/Popups/PopupsManager.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Press.h"

namespace testing_game {

// A checked press on `button`, then the frames that handle it; a press that cannot reach it fails the
// test at the caller's line and returns false.
inline bool PressButton(engine::testing::HeadlessEngine& engine, const engine::ui::Button* button,
                        const engine::testing::Where& where = engine::testing::Where::current()) {
    return engine::testing::Press(engine, button, where);
}

// The button on the child at path `name` under `under`.
inline engine::ui::Button* ButtonAtPath(engine::Component* under, const std::string& name) {
    engine::Transform* t = under ? under->GetGameObject()->GetTransform()->Find(name) : nullptr;
    return t ? t->GetGameObject()->GetComponent<engine::ui::Button>() : nullptr;
}

// The first button named `name` anywhere under `popup`, shown or not.
inline engine::ui::Button* ButtonNamed(engine::Component* popup, const char* name) {
    if (!popup) return nullptr;
    for (auto* b : popup->GetGameObject()->GetComponentsInChildren<engine::ui::Button>(true))
        if (b->GetGameObject()->GetName() == name) return b;
    return nullptr;
}

// Shows `T` through the manager and lets it scale in.
template <class T>
T* OpenPopup(engine::testing::HeadlessEngine& engine, double scaleIn) {
    auto* popups = Cube::Popups::PopupsManager::Instance.Get();
    if (!popups) return nullptr;
    T* popup = popups->Show<T>();
    engine.Advance(scaleIn);
    return popup;
}

template <class T>
bool IsPopupOpen() {
    return Cube::Popups::PopupsManager::Instance && Cube::Popups::PopupsManager::Instance->IsShowed<T>();
}

// The top bar's pause button, then the popup's scale-in.
[[nodiscard]] inline bool OpenPauseFromTopBar(
    engine::testing::HeadlessEngine& engine, Cube::TopBar* bar,
    const engine::testing::Where& where = engine::testing::Where::current()) {
    if (!PressButton(engine, ButtonAtPath(bar, "PauseButton"), where)) return false;
    engine.Advance(0.5);
    return IsPopupOpen<Cube::Popups::Pause::PausePopup>();
}

// Steps until `playing` holds (at most 600 frames), then lets the loading overlay fade out.
[[nodiscard]] inline bool WaitUntilPlaying(engine::testing::HeadlessEngine& engine,
                                           const std::function<bool()>& playing) {
    for (int i = 0; i < 600 && !playing(); ++i) engine.Step(1);
    engine.Advance(1.0);
    return playing();
}

// The SDK answers quickly: videos load in 0.1 s and last 1 s; `ready` false leaves none to show.
inline void UseQuickAds(engine::testing::HeadlessEngine& engine, bool ready = true, bool videoFails = false) {
    auto& host = engine.GetEngine().GetSdk();
    auto settings = host.Settings();
    settings.Ads.InitDelaySeconds = 0.1;
    settings.Ads.LoadDelaySeconds = 0.1;
    settings.Ads.ShowDurationSeconds = 1.0;
    settings.Ads.FillRate = ready ? 1.0 : 0.0;
    settings.Ads.DisplayFailRate = videoFails ? 1.0 : 0.0;
    settings.Ads.Overlay = false;
    host.Core().SetSettings(settings);
}

// The puzzle scene with the popup helpers at hand.
class PopupScene : public PuzzleScene {
  protected:
    [[nodiscard]] bool WaitPlaying() {
        return WaitUntilPlaying(engine, [this] { return controller && Controller().IsPlaying(); });
    }
    bool Tap(const engine::ui::Button* button,
             const engine::testing::Where& where = engine::testing::Where::current()) {
        return Press(button, where);
    }
    static engine::ui::Button* Named(engine::Component* popup, const char* name) {
        return ButtonNamed(popup, name);
    }
    template <class T>
    T* Open(double scaleIn = 0.4) {
        return OpenPopup<T>(engine, scaleIn);
    }
    template <class T>
    static bool IsOpen() {
        return IsPopupOpen<T>();
    }
    static void SetCoins(int coins) {
        auto& model = *Services::GameDataModel;
        model.AddCoins(coins - model.GetCoins());
    }
};

}  // namespace testing_game
