#pragma once
// One room's configuration: its id, its background and alpha-mask sprites, and its colourable objects in
// object-index order.

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Room {

struct RoomObjectSettings {
    std::string ObjectMaskPath;     // asset path of the mask sprite; its name also names the edit point
    std::string ObjectMaskName;     // nothing reads it
    int Price = 0;                  // coins per colour change
    std::vector<glm::vec4> Colors;  // RGBA 0..1; a stored colour index points into this list
    glm::vec3 EditPointPosition{0.0f};
};

struct RoomSettings {
    int RoomID = 0;
    std::string MainBgPath;  // without "Assets/" and ".png"
    std::string AlphaMaskPath;
    std::vector<Room::RoomObjectSettings> RoomObjectSettings;
};

}  // namespace Room
