#pragma once
// The room materials: one of the room shader per object count the configured rooms use. They are assets
// of the whole run, made once and shared by every build of the room scene.

#include <vector>

#include "game/CoreRoom/Settings/MaterialSettings.h"
#include "game/CoreRoom/Settings/RoomSettings.h"

namespace game {

// The shader the window backend composes a room with, and how many objects it can tint.
inline constexpr const char* RoomShaderName = "Room/Composite";
inline constexpr int RoomShaderObjectSlots = 8;

// One material per distinct object count of `rooms`, in ascending count; a room with more objects than
// the shader composes is an error (its extra objects stay untinted).
std::vector<Room::MaterialSettings> CreateRoomMaterials(const std::vector<Room::RoomSettings>& rooms);

}  // namespace game
