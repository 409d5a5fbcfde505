/*
 * Makes one transparent material per distinct object count, so rooms with equally many objects
 * share it.
 */
#include "game/Scenes/RoomMaterials.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace game {

// A count of 3 gives "Room/Composite3"; 0 is raised to 1 and 12 is lowered to 8.
std::string RoomShaderFor(int objectsCount) {
    return RoomShaderName + std::to_string(std::clamp(objectsCount, 1, RoomShaderObjectSlots));
}

std::vector<Room::MaterialSettings> CreateRoomMaterials(const std::vector<Room::RoomSettings>& rooms) {
    std::set<int> counts;
    for (const auto& room : rooms) {
        const int count = static_cast<int>(room.RoomObjectSettings.size());
        if (count > RoomShaderObjectSlots)
            engine::Log::Error("Configuration: room " + std::to_string(room.RoomID) + " has " +
                               std::to_string(count) + " objects; the room shader tints " +
                               std::to_string(RoomShaderObjectSlots) + " at most");
        // The set drops duplicates and sorts: rooms of 5, 3 and 5 objects give 3, then 5. Empty
        // rooms get no material.
        if (count > 0) counts.insert(count);
    }
    std::vector<Room::MaterialSettings> materials;
    for (int count : counts) {
        auto material =
            std::make_shared<engine::Material>(RoomShaderFor(count), "Room" + std::to_string(count));
        material->SetRenderQueue(engine::kRenderQueueTransparent);
        // The key is the real count, not the clamped one: 10 objects are stored under 10 with the
        // shader for 8.
        materials.push_back({count, std::move(material)});
    }
    return materials;
}

}  // namespace game
