#include "game/Popups/VictoryPopupStandIn.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Popups {

void VictoryPopupStandIn::Awake() {
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
}

void VictoryPopupStandIn::Show() {
    Popup::Show();
    if (!SignalBus || !GameDataModel) return;
    // The level is still the one just won until LevelCompleteSignal raises it.
    if (Title) Title->SetText("Level " + std::to_string(GameDataModel->level) + " cleared");
    SignalBus->Fire<Cube::Signals::LevelCompleteSignal>();
    if (NextButton) NextButton->SetInteractable(true);
}

void VictoryPopupStandIn::OnNextLevelPressed() {
    // One press only: a second click in the same frame would set up two levels.
    if (NextButton) NextButton->SetInteractable(false);
    if (!SignalBus) return;
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    // The next level is asked for before this popup closes, as the real popup does.
    engine::Ref<VictoryPopupStandIn> self(this);
    SignalBus->Fire<Cube::Signals::StartGameSignal>();
    if (!self) return;
    if (auto* manager = Cube::Popups::PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace Popups
