#include "game/Popups/Album/ChestShopLink.h"

#include "game/Popups/PopupsManager.h"
#include "game/Popups/Shop/ShopChestPopup.h"

namespace Cube::Popups {

void OpenChestShop(PopupsManager& popups) {
    popups.Show<Shop::ShopChestPopup>();
}

}  // namespace Cube::Popups
