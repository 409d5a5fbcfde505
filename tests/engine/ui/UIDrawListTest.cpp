/*
 * Checks the triangles a quad turns into, above all for a radial fill. The tests pass a 100 x 100
 * quad to UIQuadTriangles and judge the vertex list by total area, positions and texture
 * coordinates, not by an exact triangulation. In the sweep over origins, directions and amounts,
 * the expected area comes from counting sample points inside the swept angle.
 */
#include "engine/ui/UIDrawList.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

UIQuad UnitQuad() {
    UIQuad q;
    // Lower left, upper left, upper right, lower right, with y up; the full area is 10000.
    q.corners = {glm::vec2{0, 0}, glm::vec2{0, 100}, glm::vec2{100, 100}, glm::vec2{100, 0}};
    return q;
}

// Sums the cross-product area of each vertex triple. The absolute value makes winding irrelevant,
// and overlapping triangles count twice, so an overlap shows as too much area.
float Area(const std::vector<UIVertex>& v) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(UIQuadTrianglesTest, RadialFillCoversItsShareOfTheQuad) {
    for (FillOrigin origin : {FillOrigin::Bottom, FillOrigin::Right, FillOrigin::Top, FillOrigin::Left}) {
        for (bool clockwise : {true, false}) {
            for (float amount : {0.1f, 0.25f, 0.3f, 0.5f, 0.77f, 0.99f}) {
                UIQuad q = UnitQuad();
                q.filled = true;
                q.fillMethod = ImageFillMethod::Radial360;
                q.fillOrigin = origin;
                q.fillClockwise = clockwise;
                q.fillAmount = amount;
                std::vector<UIVertex> tris;
                UIQuadTriangles(q, tris);
                // The swept part of a square is not proportional to the angle; compare with a sampled count.
                int inside = 0, samples = 0;
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 200; ++x) {
                        // Angle of the sample cell's centre as seen from the quad's centre,
                        // between -pi and pi.
                        float a = std::atan2((y + 0.5f) / 200 - 0.5f, (x + 0.5f) / 200 - 0.5f);
                        float start = origin == FillOrigin::Right  ? 0.f
                                      : origin == FillOrigin::Top  ? 1.5707963f
                                      : origin == FillOrigin::Left ? 3.1415927f
                                                                   : -1.5707963f;
                        float swept = clockwise ? start - a : a - start;
                        // fmod keeps the sign of its input, so a full turn is added and the
                        // remainder taken again to land between 0 and 2 pi: -pi/2 becomes 3 pi/2.
                        swept = std::fmod(std::fmod(swept, 6.2831853f) + 6.2831853f, 6.2831853f);
                        inside += swept <= amount * 6.2831853f;
                        ++samples;
                    }
                float expected = 10000.f * inside / samples;
                // Each of the 40000 samples stands for 0.25 of area; the tolerance of 60 absorbs
                // those along the cut edges.
                EXPECT_NEAR(Area(tris), expected, 60)
                    << "origin " << int(origin) << " cw " << clockwise << " amount " << amount;
            }
        }
    }
}

TEST(UIQuadTrianglesTest, HalfClockwiseFromBottomIsTheLeftHalfWithMatchingUVs) {
    UIQuad q = UnitQuad();
    q.uvRect = {0.5f, 0.5f, 1, 1};
    q.filled = true;
    q.fillMethod = ImageFillMethod::Radial360;
    q.fillAmount = 0.5f;
    std::vector<UIVertex> tris;
    UIQuadTriangles(q, tris);
    EXPECT_NEAR(Area(tris), 5000, 0.5f);
    // uvRect holds two corners, not a corner and a size: u runs from 0.5 at x = 0 to 1 at x = 100.
    for (const auto& v : tris) {
        EXPECT_LE(v.position.x, 50.001f);
        EXPECT_NEAR(v.uv.x, 0.5f + v.position.x / 200, 1e-5f);
        EXPECT_NEAR(v.uv.y, 0.5f + v.position.y / 200, 1e-5f);
    }
}

TEST(UIQuadTrianglesTest, EmptyAndFullFills) {
    UIQuad q = UnitQuad();
    q.filled = true;
    q.fillMethod = ImageFillMethod::Radial360;
    std::vector<UIVertex> tris;
    q.fillAmount = 0;
    UIQuadTriangles(q, tris);
    EXPECT_TRUE(tris.empty());
    // A NaN amount must draw nothing, like 0.
    q.fillAmount = std::nanf("");
    UIQuadTriangles(q, tris);
    EXPECT_TRUE(tris.empty());
    q.fillAmount = 1;
    UIQuadTriangles(q, tris);
    // The list is not cleared between calls, but the first two left it empty, so these six
    // vertices are the full quad's two triangles.
    EXPECT_EQ(tris.size(), 6u);
    EXPECT_FLOAT_EQ(Area(tris), 10000);
}

}  // namespace
}  // namespace engine
