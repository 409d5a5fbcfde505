/*
 * Builds cubes and quads, checks mesh arrays against each other and derives normals and bounds.
 * The vertices are the reference: the other setters compare with the current vertex count, so
 * vertices go in first. Replacing them later rechecks nothing, which is why RecalculateNormals
 * tests the indices again. A refused array leaves the old data and version untouched. The
 * factories fill the arrays directly, so a new cube is still at version 1.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderIds.h"

namespace engine {

namespace render_detail {
// Meshes and materials draw from this one counter, so their ids do not collide with each other
// either. The atomic add keeps ids distinct across threads, and counting starts at 1.
std::uint64_t NextResourceId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}
}  // namespace render_detail

namespace {

struct FaceFrame {
    glm::vec3 normal, up, right;  // right as seen from outside
};

// In CubeFace order. Right = cross(up, view direction) with the view looking at the face from outside.
constexpr FaceFrame kFaces[6] = {
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},   // Front
    {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},   // Back
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},    // Top
    {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},  // Bottom
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},  // Left
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // Right
};

// Appends one 1 x 1 face with four vertices of its own. Sharing corners between faces would force
// one normal and one UV on all of them.
void AddFace(const FaceFrame& f, glm::vec3 center, std::vector<glm::vec3>& v, std::vector<glm::vec3>& n,
             std::vector<glm::vec2>& uv, std::vector<std::uint32_t>& tri) {
    // Read before the insert, as the indices count from the first new vertex. For the second face
    // base is 4, giving 4, 5, 6 and 4, 6, 7.
    auto base = static_cast<std::uint32_t>(v.size());
    glm::vec3 r = f.right * 0.5f, u = f.up * 0.5f;
    v.insert(v.end(), {center - r - u, center - r + u, center + r + u, center + r - u});  // BL TL TR BR
    n.insert(n.end(), 4, f.normal);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Clockwise seen from outside: BL, TL, TR and BL, TR, BR.
    tri.insert(tri.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

Mesh::Mesh() : Mesh("Mesh") {}
Mesh::Mesh(std::string name) : name(std::move(name)), id(render_detail::NextResourceId()) {}

std::shared_ptr<Mesh> Mesh::CreateCube() {
    auto mesh = std::make_shared<Mesh>("Cube");
    // Each face centre sits half a unit out along its normal, the top one at (0, 0.5, 0), so the
    // cube spans -0.5 to 0.5.
    for (const FaceFrame& f : kFaces)
        AddFace(f, f.normal * 0.5f, mesh->vertices, mesh->normals, mesh->uv, mesh->triangles);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    AddFace(kFaces[0], glm::vec3(0.0f), mesh->vertices, mesh->normals, mesh->uv, mesh->triangles);
    return mesh;
}

// The arrays are copied in full, so editing the copy leaves this mesh alone. It gets a new id, and
// its version starts again at 1.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>(name + " (Instance)");
    copy->vertices = vertices;
    copy->normals = normals;
    copy->uv = uv;
    copy->colors = colors;
    copy->triangles = triangles;
    return copy;
}

void Mesh::SetVertices(std::vector<glm::vec3> value) {
    vertices = std::move(value);
    ++version;
}

namespace {
template <class T>
bool CheckLength(const std::string& mesh, const char* what, const std::vector<T>& value, std::size_t count) {
    // Empty passes because it is how a caller drops an optional array.
    if (value.empty() || value.size() == count) return true;
    Log::Error("Mesh \"" + mesh + "\": " + std::to_string(value.size()) + " " + what + " for " +
               std::to_string(count) + " vertices refused");
    return false;
}
}  // namespace

bool Mesh::SetNormals(std::vector<glm::vec3> value) {
    if (!CheckLength(name, "normals", value, vertices.size())) return false;
    normals = std::move(value);
    ++version;
    return true;
}

bool Mesh::SetUV(std::vector<glm::vec2> value) {
    if (!CheckLength(name, "uvs", value, vertices.size())) return false;
    uv = std::move(value);
    ++version;
    return true;
}

bool Mesh::SetColors(std::vector<glm::vec4> value) {
    if (!CheckLength(name, "colours", value, vertices.size())) return false;
    colors = std::move(value);
    ++version;
    return true;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> value) {
    if (value.size() % 3 != 0) {
        Log::Error("Mesh \"" + name + "\": " + std::to_string(value.size()) +
                   " indices is not whole triangles");
        return false;
    }
    // The whole list is checked before anything is stored, so one bad index keeps the old
    // triangles. An empty list passes and clears them.
    for (std::uint32_t i : value)
        if (i >= vertices.size()) {
            Log::Error("Mesh \"" + name + "\": index " + std::to_string(i) + " outside " +
                       std::to_string(vertices.size()) + " vertices");
            return false;
        }
    triangles = std::move(value);
    ++version;
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sum(vertices.size(), glm::vec3(0.0f));
    std::size_t skipped = 0;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Vertices set after the triangles may be fewer than these indices expect.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            ++skipped;
            continue;
        }
        // Clockwise winding makes this point out of the front side: for the quad's BL, TL, TR it
        // is (0, 1, 0) x (1, 1, 0) = (0, 0, -1). Its length is twice the triangle's area, so
        // larger triangles weigh more in a shared vertex's average.
        glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    if (skipped > 0)
        Log::Error("Mesh \"" + name + "\": " + std::to_string(skipped) + " triangles use indices outside " +
                   std::to_string(vertices.size()) + " vertices; their normals are skipped");
    // A vertex that no triangle uses, or whose normals cancel out, has a zero sum and stays zero;
    // normalizing it would divide by zero.
    for (glm::vec3& n : sum)
        if (glm::length(n) > 0.0f) n = glm::normalize(n);
    normals = std::move(sum);
    ++version;
}

Bounds Mesh::GetBounds() const {
    if (vertices.empty()) return {};
    // Starts from a real vertex, since starting from zero would stretch the box to the origin.
    // Vertices at x 2 and 4 give centre 3 and size 2.
    glm::vec3 lo = vertices.front(), hi = vertices.front();
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
