#include "game/Popups/Album/ChestShopLink.h"

#include "engine/core/Log.h"
#include "game/Popups/PopupsManager.h"

namespace Cube::Popups {

void OpenChestShop(PopupsManager& popups) {
    // The shop popup is not in the game yet: the open is only logged.
    (void)popups;
    engine::Log::Info("[Album] Open the chest shop");
}

}  // namespace Cube::Popups
