/*
 * Takes the bus and the data model from the boot services when it wakes, and closes itself through
 * the scene's popup manager.
 */
#include "game/Popups/Developer/RoomsDeveloperPopup.h"

#include "game/Boot/Services.h"
#include "game/Popups/PopupsManager.h"

namespace Popups {

void RoomsDeveloperPopup::Awake() {
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
}

void RoomsDeveloperPopup::HidePressed() {
    if (auto* manager = Cube::Popups::PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace Popups
