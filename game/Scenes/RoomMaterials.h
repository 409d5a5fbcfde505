#pragma once
// The room materials: one of the room shader per object count the configured rooms use. They are assets
// of the whole run, made once and shared by every build of the room scene.

#include <string>
#include <vector>

#include "game/CoreRoom/Settings/MaterialSettings.h"
#include "game/CoreRoom/Settings/RoomSettings.h"

namespace game {

// The window backend composes a room of N objects with the shader "Room/Composite{N}", N up to 8.
inline constexpr const char* RoomShaderName = "Room/Composite";
inline constexpr int RoomShaderObjectSlots = 8;
std::string RoomShaderFor(int objectsCount);

// One material per distinct object count of `rooms`, in ascending count; a room with more objects than a
// shader composes is an error (it is drawn with the largest, its extra objects untinted).
std::vector<Room::MaterialSettings> CreateRoomMaterials(const std::vector<Room::RoomSettings>& rooms);

}  // namespace game
