/*
 * Finds configured chests by type or id, returning pointers into the lists that hold only while
 * those stay unchanged.
 */
#include "game/DataModel/Meta/GameMeta.h"

const Cube::Popups::Gift::ChestSettings* GameMeta::GetChestByType(Cube::Popups::Gift::ChestType type) const {
    for (const auto& chest : ChestSettings)
        if (chest.Type == type) return &chest;
    return nullptr;
}

const StarsChestSettings* GameMeta::GetStarsChestSettingsByID(int instanceId) const {
    for (const auto& chest : StarsChests)
        if (chest.GetInstanceID() == instanceId) return &chest;
    // An unknown id gets the first chest; null means none is configured.
    return StarsChests.empty() ? nullptr : &StarsChests.front();
}
