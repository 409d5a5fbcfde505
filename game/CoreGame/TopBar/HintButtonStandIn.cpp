/*
 * Shows the hint count as a text label and turns a press into a click sound and a hint request.
 * The label is rewritten at Awake, on each hints update and after a press that started with hints
 * left.
 */
#include "game/CoreGame/TopBar/HintButtonStandIn.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Quillo {

void HintButtonStandIn::Awake() {
    GameDataModel = Services::GameDataModel.get();
    SignalBus = Services::SignalBus.get();
    subscriptions.Add<DataModel::Signals::HintsUpdatedSignal>(&HintButtonStandIn::OnGameDataUpdated);
    UpdateButton();
}

void HintButtonStandIn::OnDestroy() {
    subscriptions.Clear();
}

void HintButtonStandIn::OnGameDataUpdated() {
    UpdateButton();
}

void HintButtonStandIn::UpdateButton() {
    if (!Count || !GameDataModel) return;
    const int hints = GameDataModel->hints;
    // A count of 3 reads "x3"; zero or less reads "Video".
    Count->SetText(hints > 0 ? "x" + std::to_string(hints) : std::string("Video"));
}

void HintButtonStandIn::OnButtonPressed() {
    if (!SignalBus) return;
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    // Read before the signal because its handlers may use up the last hint.
    const bool hadHints = GameDataModel && GameDataModel->hints > 0;
    SignalBus->Fire<Cube::Signals::HintSignal>();
    if (hadHints) UpdateButton();
}

}  // namespace Quillo
