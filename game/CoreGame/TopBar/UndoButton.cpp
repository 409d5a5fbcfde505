/*
 * Shows how many undos are left and turns a press into a click sound and an undo request.
 * UpdateButton reads the count from the model each time, so the signal handler, Awake and a press
 * can share it without passing a value.
 */
#include "game/CoreGame/TopBar/UndoButton.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Cube {

void UndoButton::Awake() {
    DataModel = Services::GameDataModel.get();
    SignalBus = Services::SignalBus.get();
    Subscribe();
    UpdateButton();
}

void UndoButton::OnDestroy() {
    Unsubscribe();
}

void UndoButton::Subscribe() {
    subscriptions.Add<::DataModel::Signals::UndosUpdatedSignal>(&UndoButton::OnGameDataUpdated);
}

void UndoButton::Unsubscribe() {
    subscriptions.Clear();
}

void UndoButton::OnGameDataUpdated() {
    UpdateButton();
}

void UndoButton::UpdateButton() {
    if (!DataModel) return;
    const int undos = DataModel->undos;
    // With 2 undos the badge shows and the label reads "2"; at 0 the video icon replaces the badge
    // and the label keeps its last text.
    if (Badge) Badge->GetGameObject()->SetActive(undos > 0);
    if (Ads) Ads->GetGameObject()->SetActive(undos <= 0);
    if (undos > 0 && Count) Count->SetText(std::to_string(undos));
}

void UndoButton::OnButtonPressed() {
    if (!SignalBus) return;
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    SignalBus->Fire<Signals::UndoSignal>();
    UpdateButton();
}

}  // namespace Cube
