/*
 * Labels the button once, when it awakes, and on a press asks for the puzzle scene through the
 * signal bus.
 */
#include "game/CoreRoom/TopBar/PlayButton.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Scenes/PopupKit.h"

namespace Room {

void PlayButton::Awake() {
    GameDataModel = Services::GameDataModel.get();
    SignalBus = Services::SignalBus.get();
    RoomsDataModel = Services::RoomsDataModel.get();
    SetupButton();
}

// Reads the level at the moment of the call: level 7 gives "Level 7", and a later change shows
// only after another call.
void PlayButton::SetupButton() {
    if (GameDataModel) game::SetKitText(Label.Get(), "Level " + std::to_string(GameDataModel->level));
}

void PlayButton::OnPressed() {
    if (SignalBus) SignalBus->Fire<Cube::Signals::ShowCoreSceneSignal>();
}

}  // namespace Room
