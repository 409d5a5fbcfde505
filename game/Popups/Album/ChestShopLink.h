#pragma once
// The album's way to the chest shop, kept in one place so the shop can wire itself in.

namespace Cube::Popups {

class PopupsManager;

// Opens the chest shop through `popups`.
void OpenChestShop(PopupsManager& popups);

}  // namespace Cube::Popups
