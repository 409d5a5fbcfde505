#pragma once
// Process-wide identities of meshes, materials and textures (the backend keys its GPU copies on them).

#include <cstdint>

namespace engine::render_detail {

std::uint64_t NextResourceId();

}  // namespace engine::render_detail
