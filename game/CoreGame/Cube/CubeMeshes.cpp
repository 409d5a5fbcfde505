#include "game/CoreGame/Cube/CubeMeshes.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"

namespace CoreGame::Cube {

namespace {

struct Builder {
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;

    // A quad facing `n`, centred at `c`, with the picture's up along `up` and half sizes `hu` (across) and
    // `hv` (up). Clockwise seen from outside.
    void Quad(FaceGroup group, glm::vec3 c, glm::vec3 n, glm::vec3 up, float hu, float hv) {
        const glm::vec3 right = glm::cross(up, -n);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const glm::vec3 corners[4] = {c - right * hu - up * hv, c - right * hu + up * hv,
                                      c + right * hu + up * hv, c + right * hu - up * hv};
        const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float column = static_cast<float>(group);
        for (int i = 0; i < 4; ++i) {
            vertices.push_back(corners[i]);
            normals.push_back(n);
            uv.push_back({(column + uvs[i].x) / 3.0f, uvs[i].y});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + i);
    }

    std::shared_ptr<engine::Mesh> Make(const std::string& name) {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

}  // namespace

std::shared_ptr<engine::Mesh> BuildPieceMesh(const std::vector<glm::ivec3>& cells, float spacing, float edge,
                                             glm::vec3 origin) {
    Builder builder;
    const float half = edge * 0.5f;
    const float bridge = (spacing - edge) * 0.5f;  // closes the gap between two cells of one brick
    auto has = [&](glm::ivec3 c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); };
    for (const glm::ivec3& cell : cells) {
        const glm::vec3 centre = (glm::vec3(cell) - origin) * spacing;
        // Per axis, how far the box reaches below and above its centre.
        glm::vec3 lo(half), hi(half);
        for (int a = 0; a < 3; ++a) {
            glm::ivec3 step(0);
            step[a] = 1;
            if (has(cell - step)) lo[a] += bridge;
            if (has(cell + step)) hi[a] += bridge;
        }
        const glm::vec3 mid = centre + (hi - lo) * 0.5f;
        const glm::vec3 ext = (hi + lo) * 0.5f;
        for (int a = 0; a < 3; ++a) {
            for (int sign : {-1, 1}) {
                glm::ivec3 step(0);
                step[a] = sign;
                if (has(cell + step)) continue;  // inside the brick
                glm::vec3 n(0.0f);
                n[a] = static_cast<float>(sign);
                glm::vec3 c = mid;
                c[a] = sign > 0 ? centre[a] + hi[a] : centre[a] - lo[a];
                if (a == 2) {
                    // The ends: up along +y, across along x.
                    builder.Quad(sign > 0 ? FaceGroup::Head : FaceGroup::Tail, c, n, {0, 1, 0}, ext.x, ext.y);
                } else {
                    // The sides: up along +z (the arrow), across along the remaining axis.
                    const float across = a == 0 ? ext.y : ext.x;
                    builder.Quad(FaceGroup::Sides, c, n, {0, 0, 1}, across, ext.z);
                }
            }
        }
    }
    return builder.Make("Piece");
}

}  // namespace CoreGame::Cube
