#pragma once
// The mesh of a piece's view, built from its cells in view space (the arrow along +z): the outer faces of
// the cell boxes. The face picture strip holds three pictures side by side: the side faces show the first,
// the face the arrow leaves through (+z) the second, the one behind it (-z) the third. Every face quad
// covers one cell, so a brick's long side shows one arrow per cell. Pictures are laid with their up along
// +z on the sides and along +y on the ends.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Mesh;
}

namespace CoreGame::Cube {

enum class FaceGroup { Sides = 0, Head = 1, Tail = 2 };  // the picture's place in the strip

// `cells` in cell units in view space; `spacing` between cell centres; `edge` of one cube; `origin` (in
// cell units) becomes the mesh's origin.
std::shared_ptr<engine::Mesh> BuildPieceMesh(const std::vector<glm::ivec3>& cells, float spacing, float edge,
                                             glm::vec3 origin = glm::vec3(0.0f));

}  // namespace CoreGame::Cube
