// The GL drawing layer in a real window (under a private Xvfb when the machine has no screen).
#include "engine/backend/sdl/GlRenderer.h"

#include <array>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/GlTextCache.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/UiPainter.h"
#include "tests/engine/backend/sdl/GlTestWindow.h"

namespace engine::sdl {
namespace {

// A unit cube, one quad per face so each face has its own normal.
struct CubeData {
    // Parallel arrays of 24 entries, four per face, because a corner shared between faces could
    // hold only one normal. The 36 indices make two triangles per face.
    std::vector<glm::vec3> positions, normals;
    std::vector<std::uint32_t> indices;
    CubeData() {
        const std::array<glm::vec3, 6> n{
            {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
        for (const glm::vec3& f : n) {
            // The first edge direction must not be parallel to the normal, so the top and bottom
            // faces use X and the others Y.
            glm::vec3 u = std::abs(f.y) > 0 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            // With this order u x v equals f again, so the corners below run counter-clockwise
            // seen from outside on all six faces. Swapping the operands would turn the cube inside
            // out for culling.
            glm::vec3 v = glm::cross(f, u);
            auto base = static_cast<std::uint32_t>(positions.size());
            for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                // Halving puts the corners at +-0.5, for an edge length of 1.
                positions.push_back((f + u * c.x + v * c.y) * 0.5f);
                normals.push_back(f);
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
};

constexpr int kWidth = 320, kHeight = 240;
// 0.1 * 255 = 25.5 reads back as 26, the grey the tests expect wherever nothing was drawn.
const glm::vec4 kClear{0.1f, 0.1f, 0.1f, 1};

class GlRendererTest : public gltest::GlSuite<kWidth, kHeight> {
  protected:
    // The window is shared by the suite, so each test begins a new frame, or it would see what the
    // last one drew. The null check comes first because `window` is null as well when no display
    // opened.
    void SetUp() override {
        if (renderer == nullptr) GTEST_SKIP() << "no X display could be opened: " << skipReason;
        ASSERT_EQ(window->DrawableSize(), glm::ivec2(kWidth, kHeight));
        renderer->BeginFrame(window->DrawableSize(), kClear);
    }

    // Pixel at (x, y) from the top-left of the frame drawn so far.
    static glm::ivec3 Pixel(int x, int y) {
        // Reads back the whole frame on each call, so a test that looks at many pixels should take
        // one image and index that, as the text test does.
        Image image = renderer->ReadPixels(0, 0, kWidth, kHeight);
        return {image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2)};
    }

    // The camera stands at z = 5 and looks at the origin. Tests use the same matrix to find the
    // pixel where an object should appear, so drawing and checking stay in step.
    static glm::mat4 ViewProjection() {
        glm::mat4 projection = glm::perspective(glm::radians(60.f), float(kWidth) / kHeight, 0.1f, 100.f);
        glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
        return projection * view;
    }

    static void DrawCubes(std::span<const MeshInstance> instances) {
        static CubeData cube;
        GlMesh mesh;
        mesh.Upload({cube.positions, cube.normals, {}, {}, cube.indices});
        CameraPass pass;
        pass.viewProjection = ViewProjection();
        pass.clear = kClear;
        // The batch carries no view matrix, so the camera has to be set before it is drawn.
        renderer->BeginCamera(pass);
        // This cube winds its front faces counter-clockwise on screen under a right-handed camera.
        MeshBatch batch{&mesh, nullptr, true, false, true, false, instances};
        renderer->DrawBatch(batch);
    }

    // Corners go bottom-left, top-left, top-right, bottom-right, with y pointing up. The text
    // label and the world corners further down keep the same order.
    static UIDrawItem Quad(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
        UIDrawItem item;
        item.quad.corners = {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)};
        item.quad.color = color;
        return item;
    }

    // Puts all items into one canvas. The count is taken here, so items have to be added before
    // the call.
    static void Paint(UIDrawList& list, UiPaintContext context = {}) {
        UIDrawCanvas canvas;
        canvas.itemCount = list.items.size();
        list.canvases = {canvas};
        UiPainter painter(*renderer, *text);
        painter.PaintCanvas(list, 0, context);
    }
};

// Index of the strongest channel: 0 red, 1 green, 2 blue. Grey such as the background gives -1, so
// a pixel that missed its cube can't match a cube's index.
int Dominant(glm::ivec3 p) {
    return p.r > p.g && p.r > p.b ? 0 : p.g > p.r && p.g > p.b ? 1 : p.b > p.r ? 2 : -1;
}

TEST_F(GlRendererTest, InstancedCubesKeepTheirOwnColoursWhereTheyStand) {
    std::vector<MeshInstance> cubes(3);
    const std::array<glm::vec4, 3> colors{{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}};
    const std::array<float, 3> xs{-2, 0, 2};
    for (int i = 0; i < 3; ++i) {
        cubes[i].model = glm::translate(glm::mat4(1), glm::vec3(xs[i], 0, 0));
        cubes[i].color = colors[i];
    }
    DrawCubes(cubes);
    for (int i = 0; i < 3; ++i) {
        // Projects the cube's centre to a pixel column. For x = 2, clip.x / clip.w is about 0.52,
        // and (0.26 + 0.5) * 320 gives column 243.
        glm::vec4 clip = ViewProjection() * glm::vec4(xs[i], 0, 0, 1);
        int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
        glm::ivec3 p = Pixel(x, kHeight / 2);
        EXPECT_EQ(Dominant(p), i) << "cube " << i << " at x=" << x << ": " << p.r << "," << p.g << "," << p.b;
        // Being the strongest channel isn't enough, since an almost black pixel could pass; the
        // cube's own colour has to be clearly visible.
        EXPECT_GT(p[i], 60);
    }
    EXPECT_EQ(Pixel(5, 5), glm::ivec3(26, 26, 26)) << "background stays the clear colour";
}

TEST_F(GlRendererTest, BackFaceCullingKeepsTheFacesTowardsTheCamera) {
    // The face towards the camera is turned away from the light (ambient only: 0.45 * 255); the far face,
    // which would show if culling dropped the wrong side, is lit and much brighter.
    std::vector<MeshInstance> cubes(2);
    cubes[0].color = cubes[1].color = {1, 0, 0, 1};
    cubes[0].model = glm::translate(glm::mat4(1), glm::vec3(-1.5f, 0, 0));
    // A scale of -1 on one axis reverses the winding of the triangles on screen. The renderer has
    // to allow for that per instance, or the near face would be culled and the brighter far one
    // would show.
    cubes[1].model = glm::scale(glm::translate(glm::mat4(1), glm::vec3(1.5f, 0, 0)), glm::vec3(-1, 1, 1));
    DrawCubes(cubes);
    for (float x : {-1.5f, 1.5f}) {
        glm::vec4 clip = ViewProjection() * glm::vec4(x, 0, 0, 1);
        int px = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
        EXPECT_NEAR(Pixel(px, kHeight / 2).r, 115, 3) << (x < 0 ? "upright" : "mirrored") << " cube";
    }
}

TEST_F(GlRendererTest, UiQuadsDrawInScreenPixelsWithRowsFromTheTop) {
    UIDrawList list;
    // Bottom-left origin: this quad lies along the TOP edge of the frame.
    list.items.push_back(Quad({0, kHeight - 20}, {kWidth, kHeight}, {0, 0, 1, 1}));
    // Spans x 100 to 200, and the clip rectangle ends at x = 150, so the probes at 120 and 180
    // fall on either side of its edge.
    UIDrawItem clipped = Quad({100, 100}, {200, 140}, {1, 1, 0, 1});
    clipped.clipped = true;
    clipped.clip = {100, 100, 50, 40};  // keeps the left half only
    list.items.push_back(clipped);
    UIDrawItem half = Quad({0, 0}, {40, 40}, {1, 0, 0, 0.5f});
    list.items.push_back(half);
    Paint(list);

    // Row 5 from the top lies in the 20-pixel strip and row 30 below it. If the y axis were not
    // flipped, the strip would be at the bottom and this pixel would be grey.
    EXPECT_EQ(Pixel(10, 5), glm::ivec3(0, 0, 255));
    EXPECT_EQ(Pixel(10, 30), glm::ivec3(26, 26, 26));
    EXPECT_EQ(Pixel(120, kHeight - 120), glm::ivec3(255, 255, 0)) << "inside the clip";
    EXPECT_EQ(Pixel(180, kHeight - 120), glm::ivec3(26, 26, 26)) << "masked out";
    // Half red over the grey background: 0.5 * 255 + 0.5 * 26 is about 140 for red, and 0.5 * 26 =
    // 13 for green.
    glm::ivec3 blended = Pixel(20, kHeight - 20);
    EXPECT_NEAR(blended.r, 140, 3);
    EXPECT_NEAR(blended.g, 13, 3);
}

TEST_F(GlRendererTest, TextLabelsPutGlyphPixelsInsideTheirRect) {
    UIDrawList list;
    // A black panel behind the white label, so that bright pixels can come only from glyphs.
    list.items.push_back(Quad({20, 80}, {300, 160}, {0, 0, 0, 1}));
    UIDrawItem label;
    label.kind = UIDrawKind::Text;
    label.text.text = "PLAY";
    label.text.fontSize = 40;
    label.text.color = {1, 1, 1, 1};
    label.text.alignment = TextAnchor::MiddleCenter;
    label.text.corners = {glm::vec2(20, 80), glm::vec2(20, 160), glm::vec2(300, 160), glm::vec2(300, 80)};
    list.items.push_back(label);
    Paint(list);

    Image image = renderer->ReadPixels(0, 0, kWidth, kHeight);
    int bright = 0, brightOutside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool lit = image.At(x, y, 0) > 200 && image.At(x, y, 1) > 200 && image.At(x, y, 2) > 200;
            // Much narrower than the label, which runs from x = 20 to 300 around its centre at
            // 160. Text that was drawn but aligned to the left would therefore light pixels
            // outside and fail. The rows are turned from bottom-up to top-down.
            bool centred = x > 100 && x < 220 && y > kHeight - 160 && y < kHeight - 80;
            (centred ? bright : brightOutside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 150) << "glyphs drawn in the middle of the label";
    EXPECT_EQ(brightOutside, 0);
}

TEST_F(GlRendererTest, CameraCanvasStaysBehindNearerCubes) {
    std::vector<MeshInstance> cube(1);
    cube[0].color = {1, 0, 0, 1};
    // The cube goes first so that its depth is there for the panel to be tested against; painted
    // over it without that test, the panel would hide it.
    DrawCubes(cube);
    // A full-screen panel on a plane 2 units behind the cube (view distance 7).
    UIDrawList list;
    UIDrawItem panel = Quad({0, 0}, {kWidth, kHeight}, {0, 1, 0, 1});
    // At distance 7 half the view height is about 4.04, so corners at +-1 would cover only the
    // middle of the frame. The green pixel at (5, 5) therefore needs the screen corners to place
    // the panel, with the world corners giving its depth.
    panel.quad.worldCorners = {glm::vec3(-1, -1, -2), glm::vec3(-1, 1, -2), glm::vec3(1, 1, -2),
                               glm::vec3(1, -1, -2)};
    list.items.push_back(panel);
    UiPaintContext context;
    // Must be the matrix the cube was drawn with, or the two depths could not be compared.
    context.viewProjection = ViewProjection();
    Paint(list, context);

    EXPECT_EQ(Dominant(Pixel(kWidth / 2, kHeight / 2)), 0) << "the cube in front shows";
    EXPECT_EQ(Pixel(5, 5), glm::ivec3(0, 255, 0)) << "the panel covers the background";
}

}  // namespace
}  // namespace engine::sdl
