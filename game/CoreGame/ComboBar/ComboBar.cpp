/*
 * Counts quick successive removals and runs the time limit between them. Each kill signal raises
 * the combo, refills the bar and starts one tween that both drains the bar and, on completing,
 * resets the combo. A game start goes through the same reset.
 */
#include "game/CoreGame/ComboBar/ComboBar.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/Signals/CubeSignals.h"

namespace CoreGame::ComboBar {

void ComboBar::Start() {
    SignalBus = Services::SignalBus.get();
    subscriptions.Add<::Cube::Signals::CoreGameStartedSignal>(&ComboBar::OnGameStarted);
    subscriptions.Add<::Cube::Signals::CubeKilledSignal>(&ComboBar::OnToysMatched);
}

void ComboBar::OnDestroy() {
    subscriptions.Clear();
    tween.Kill();
}

void ComboBar::OnGameStarted() {
    ResetCombo();
    UpdateTitle();
}

void ComboBar::OnToysMatched() {
    GetGameObject()->SetActive(true);
    const int count = static_cast<int>(times.size());
    // With three entries in `times`, kills in a row give combos 1, 2, 3, 3: the first two drain
    // over times[1] and times[2], the later ones over defaultTime. An empty list keeps the combo
    // at 0.
    if (CurrentCombo < count) ++CurrentCombo;
    UpdateTitle();
    // The old drain must stop first, or its completion would reset the combo just raised.
    tween.Kill();
    OnUpdateBar(1.0f);
    const float duration = CurrentCombo < count ? times[static_cast<size_t>(CurrentCombo)] : defaultTime;
    float value = 1.0f;
    // Scaled time: the drain stands still while the game is paused.
    tween = engine::Tween::To<float>([value] { return value; }, [this](float v) { OnUpdateBar(v); }, 0.0f,
                                     duration)
                .SetTarget(this)
                .OnComplete([this] { ResetCombo(); });
    if (SignalBus) SignalBus->Fire(::Cube::Signals::AddStarSignal(CurrentCombo));
}

void ComboBar::ResetCombo() {
    tween.Kill();
    tween = {};
    CurrentCombo = 0;
    OnUpdateBar(0.0f);
    GetGameObject()->SetActive(false);
}

void ComboBar::UpdateTitle() {
    if (!Title) return;
    Title->SetText(CurrentCombo >= 2 ? "Combo x" + std::to_string(CurrentCombo) : std::string());
}

void ComboBar::OnUpdateBar(float value) {
    if (Bar) Bar->SetFillAmount(value);
}

}  // namespace CoreGame::ComboBar
