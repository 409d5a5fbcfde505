/*
 * Finds the current room's settings by the model's room index, and one of its objects by object
 * index. The object lookup goes through the room lookup, so both apply the same checks. Results
 * point into the configuration's own vectors: the caller does not own them, and they hold only
 * while those vectors stay unchanged.
 */
#include "game/CoreRoom/Settings/RoomObjectLookup.h"

#include <string>

#include "engine/core/Log.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/Settings/RoomSettings.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace Room {

const RoomSettings* CurrentRoomSettings(const ::GameMeta* meta, const DataModel::RoomsDataModel* rooms) {
    if (!meta || !rooms) {
        engine::Log::Error("Room settings: no configuration or no rooms model");
        return nullptr;
    }
    const int index = rooms->GetCurrentRoomIndex();
    // With four rooms, 0 to 3 pass, while -1 and 4 are refused.
    if (index < 0 || static_cast<std::size_t>(index) >= meta->RoomsSettings.size()) {
        engine::Log::Error("Room settings: the current room id " + std::to_string(rooms->GetCurrentRoomID()) +
                           " names no configured room");
        return nullptr;
    }
    return &meta->RoomsSettings[static_cast<std::size_t>(index)];
}

const RoomObjectSettings* CurrentRoomObject(const ::GameMeta* meta, const DataModel::RoomsDataModel* rooms,
                                            int objectIndex) {
    const RoomSettings* room = CurrentRoomSettings(meta, rooms);
    // No message here: the room lookup has already logged the reason.
    if (!room) return nullptr;
    if (objectIndex < 0 || static_cast<std::size_t>(objectIndex) >= room->RoomObjectSettings.size()) {
        engine::Log::Error("Room settings: object " + std::to_string(objectIndex) + " is not in room " +
                           std::to_string(room->RoomID));
        return nullptr;
    }
    return &room->RoomObjectSettings[static_cast<std::size_t>(objectIndex)];
}

}  // namespace Room
