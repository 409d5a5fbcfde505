/*
 * Play asks over the signal bus for the core scene and then closes the popup, while Close just
 * closes it. Both go through the manager, which signals the end of the pause once no popup is left
 * open.
 */
#include "game/Popups/NotEnoughStar/NotEnoughStarPopup.h"

#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/PopupsManager.h"

namespace Popups {

void NotEnoughStarPopup::Awake() {
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
}

void NotEnoughStarPopup::OnPlayPressed() {
    if (SignalBus) SignalBus->Fire<Cube::Signals::ShowCoreSceneSignal>();
    if (auto* manager = Cube::Popups::PopupsManager::Instance.Get()) manager->Hide(this);
}

void NotEnoughStarPopup::OnClosePressed() {
    if (auto* manager = Cube::Popups::PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace Popups
