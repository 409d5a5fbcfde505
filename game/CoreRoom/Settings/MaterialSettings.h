#pragma once
// A room material and the number of objects it composes; the room controller holds one per object count
// the rooms use and picks it by count.

#include <memory>

namespace engine {
class Material;
}

namespace Room {

struct MaterialSettings {
    int ObjectsCount = 0;
    std::shared_ptr<engine::Material> Material;
};

}  // namespace Room
