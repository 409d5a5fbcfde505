#pragma once
// Triangle meshes. Positions in the object's local space (x right, y up, z forward); triangles wind
// clockwise when seen from their front side, as in the original engine (the backend culls accordingly).
// Meshes are shared through std::shared_ptr; MeshFilter::GetMesh() gives an object its own copy.
// Version() goes up with every change so a backend can re-upload lazily.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
};

class Mesh {
  public:
    Mesh();
    explicit Mesh(std::string name);

    // A unit cube centred on the origin: 24 vertices, 4 per face in CubeFace order, each face with its own
    // 0..1 UVs: u to the right and v up as seen from outside; the side faces have v along +y, the top and
    // bottom faces along +z.
    static std::shared_ptr<Mesh> CreateCube();
    // A 1 x 1 quad in the xy plane facing -z (towards a default camera), UVs 0..1.
    static std::shared_ptr<Mesh> CreateQuad();
    // Face order of CreateCube (4 vertices, 6 indices each). Front faces the default camera (-z).
    enum class CubeFace { Front, Back, Top, Bottom, Left, Right };  // -z, +z, +y, -y, -x, +x

    // A copy with its own identity (name gets " (Instance)" unless told otherwise).
    std::shared_ptr<Mesh> Clone() const;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::uint64_t Id() const { return id; }
    std::uint64_t Version() const { return version; }

    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<glm::vec3>& Normals() const { return normals; }
    const std::vector<glm::vec2>& UV() const { return uv; }
    // Per-vertex colours; empty means white.
    const std::vector<glm::vec4>& Colors() const { return colors; }
    const std::vector<std::uint32_t>& Triangles() const { return triangles; }
    std::size_t VertexCount() const { return vertices.size(); }

    // Setting the vertices clears nothing else; arrays of another length than the vertices are refused
    // with an error (empty is allowed for normals, uv and colours).
    void SetVertices(std::vector<glm::vec3> value);
    bool SetNormals(std::vector<glm::vec3> value);
    bool SetUV(std::vector<glm::vec2> value);
    bool SetColors(std::vector<glm::vec4> value);
    // Indices outside the vertices, or a count not a multiple of 3, are refused with an error.
    bool SetTriangles(std::vector<std::uint32_t> value);
    // Flat normals from the triangles (vertices shared between faces get the average).
    void RecalculateNormals();
    Bounds GetBounds() const;

  private:
    std::string name;
    std::uint64_t id;
    std::uint64_t version = 1;
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> triangles;
};

}  // namespace engine
