#pragma once
// The configuration of one object of the current room, looked up with every index checked: a stored room
// id that names no room, or an object index past the room's objects, gives null and an error naming it.

class GameMeta;
namespace DataModel {
class RoomsDataModel;
}

namespace Room {

struct RoomSettings;
struct RoomObjectSettings;

const RoomSettings* CurrentRoomSettings(const ::GameMeta* meta, const DataModel::RoomsDataModel* rooms);
const RoomObjectSettings* CurrentRoomObject(const ::GameMeta* meta, const DataModel::RoomsDataModel* rooms,
                                            int objectIndex);

}  // namespace Room
