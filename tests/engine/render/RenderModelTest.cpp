/*
 * Tests the data side of rendering: meshes, materials, property blocks and the frame handed to the
 * drawing code. CollectRenderFrame gathers visible renderers, cameras and lights from the current
 * scene into a plain list, and SortForCamera then splits and orders that list for one camera. The
 * fixture supplies the scene and one shared cube, so tests can inspect the lists directly without
 * drawing anything.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

struct RenderFixture : ::testing::Test {
    RenderFixture() { SceneManager::SetCurrent(&scenes); }
    ~RenderFixture() override { SceneManager::SetCurrent(nullptr); }
    GameObject* Make(const char* name, glm::vec3 at = {0, 0, 0}) {
        GameObject* go = scenes.ActiveScene().CreateGameObject(name);
        go->GetTransform()->SetPosition(at);
        return go;
    }
    MeshRenderer* MakeCube(const char* name, std::shared_ptr<Material> material, glm::vec3 at = {0, 0, 0}) {
        GameObject* go = Make(name, at);
        go->AddComponent<MeshFilter>()->SetSharedMesh(cube);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return r;
    }
    // Returns null when the renderer was left out of the frame. The pointer leads into the frame's
    // own list, so it holds only until that list changes.
    const RenderItem* Find(const RenderFrame& frame, const Renderer* r) {
        for (const RenderItem& item : frame.items)
            if (item.renderer == r) return &item;
        return nullptr;
    }
    SceneManager scenes;
    // One mesh serves all cubes of a test, which lets a test tell a private copy from the shared
    // mesh by comparing pointers.
    std::shared_ptr<Mesh> cube = Mesh::CreateCube();
};

}  // namespace

TEST(Mesh, CubeFacesWindClockwiseFromOutsideWithTheirOwnUVs) {
    auto cube = Mesh::CreateCube();
    // Six faces with four vertices each make 24, because corners are not shared between faces that
    // need their own normals and UVs. Two triangles per face make 6 * 2 * 3 = 36 indices.
    ASSERT_EQ(cube->VertexCount(), 24u);
    ASSERT_EQ(cube->Triangles().size(), 36u);
    const auto& v = cube->Vertices();
    const auto& t = cube->Triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // With this operand order the cross product points towards the side from which the
        // vertices run clockwise.
        glm::vec3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // The cube is convex and centred on the origin, so the centre of a triangle also serves as
        // a direction pointing outwards.
        glm::vec3 outward = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        EXPECT_GT(glm::dot(n, outward), 0.0f) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(cube->Normals()[t[i]], outward), 0.0f);
    }
    const glm::vec3 faceNormals[6] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (int f = 0; f < 6; ++f) {
        // Each face owns four consecutive vertices, so f * 4 is its first corner and f * 4 + 2 the
        // one diagonally opposite.
        EXPECT_EQ(cube->Normals()[f * 4], faceNormals[f]) << "face order";
        EXPECT_EQ(cube->UV()[f * 4], glm::vec2(0, 0));
        EXPECT_EQ(cube->UV()[f * 4 + 2], glm::vec2(1, 1));
    }
    Bounds b = cube->GetBounds();
    EXPECT_EQ(b.size, glm::vec3(1.0f));
}

TEST(Mesh, CustomMeshChecksItsArrays) {
    ScopedLogCapture log;
    Mesh m("tri");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(m.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
    // One colour for three vertices is refused, since the array must match the vertex count.
    EXPECT_FALSE(m.SetColors({{1, 0, 0, 1}}));
    // Index 3 is past the last vertex, 2. The next call fails because two indices do not make a
    // whole triangle.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    // An accepted change raises the version, so whoever remembers an older number can tell that
    // the mesh has changed.
    std::uint64_t before = m.Version();
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
    EXPECT_GT(m.Version(), before);
    m.RecalculateNormals();
    // The edges are (0, 1, 0) and (1, 0, 0), and their cross product is (0, 0, -1).
    EXPECT_EQ(m.Normals()[0], glm::vec3(0, 0, -1)) << "clockwise from -z faces -z";
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST(Mesh, NormalsSkipTrianglesLeftOutsideFewerVertices) {
    ScopedLogCapture log;
    Mesh m("quad");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 0, 2, 3}));
    // Indices are checked when they are set, but replacing the vertices afterwards leaves them as
    // they are. Index 3 is now out of range, so RecalculateNormals has to check again.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});  // the second triangle now points past the end
    m.RecalculateNormals();
    ASSERT_EQ(m.Normals().size(), 3u);
    // The first triangle is still valid and gives the normal, while the skipped one is reported
    // under the mesh's name.
    EXPECT_EQ(m.Normals()[0], glm::vec3(0, 0, -1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "quad"));
}

TEST_F(RenderFixture, OwnCopiesLeaveTheSharedOnesAlone) {
    auto shared = std::make_shared<Material>("Standard", "Body");
    shared->SetColor({1, 0, 0, 1});
    MeshRenderer* a = MakeCube("a", shared);
    MeshRenderer* b = MakeCube("b", shared);

    // The first GetMaterial call gives this renderer its own copy, and later calls return that
    // same copy. SharedMaterial never shows this effect on b, which keeps the common one.
    auto own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetMaterial(), own) << "copied once";
    EXPECT_EQ(own->Name(), "Body (Instance)");
    own->SetColor({0, 1, 0, 1});
    EXPECT_EQ(shared->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->SharedMaterial(), shared);

    auto* filter = a->GetComponent<MeshFilter>();
    // The filter treats its mesh in the same way, so changing the mesh of a leaves the cube used
    // by b alone.
    auto mesh = filter->GetMesh();
    EXPECT_NE(mesh, cube);
    EXPECT_EQ(filter->GetMesh(), mesh);
    EXPECT_EQ(mesh->VertexCount(), cube->VertexCount());
    EXPECT_EQ(b->GetComponent<MeshFilter>()->SharedMesh(), cube);
}

TEST_F(RenderFixture, PropertyBlocksPickTheArrayLayerAndTintWithoutCopies) {
    std::string error;
    auto layer = std::make_shared<Texture>(4, 4);
    auto array = Texture::CreateArray({layer, layer, layer, layer}, error);
    ASSERT_TRUE(array) << error;
    EXPECT_EQ(array->Layers(), 4);
    auto faces = std::make_shared<Material>("Standard", "Faces");
    faces->SetMainTexture(array);
    faces->SetColor({0.5f, 0.5f, 0.5f, 1});

    struct Case {
        float index;
        int layer;
    };
    // The index is rounded and then kept within the four layers: 2.6 becomes 3, 9 is limited to 3
    // and -1 to 0.
    const Case cases[] = {{0, 0}, {2, 2}, {2.6f, 3}, {9, 3}, {-1, 0}};
    std::vector<MeshRenderer*> renderers;
    for (const Case& c : cases) {
        MeshRenderer* r = MakeCube("face", faces);
        MaterialPropertyBlock block;
        // Setting a block replaces the whole of it, so reading the current one first keeps values
        // that are already there.
        r->GetPropertyBlock(block);
        block.SetFloat("_TextureIndex", c.index);
        r->SetPropertyBlock(block);
        renderers.push_back(r);
    }
    MaterialPropertyBlock tint;
    tint.SetColor("_Color", {1, 0, 0, 1});
    renderers[0]->SetPropertyBlock(tint);  // replaces its block: layer back to 0

    RenderFrame frame;
    // All blocks are set before this call, as the frame takes the layer and colour from them while
    // it is collected.
    CollectRenderFrame(frame);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const RenderItem* item = Find(frame, renderers[i]);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->material, faces.get()) << "all share one material";
        EXPECT_EQ(item->texture, array.get());
        EXPECT_EQ(item->textureLayer, cases[i].layer) << "index " << cases[i].index;
    }
    // Channel by channel, (0.5, 0.5, 0.5) times (1, 0, 0) gives (0.5, 0, 0).
    EXPECT_EQ(Find(frame, renderers[0])->color, glm::vec4(0.5f, 0, 0, 1)) << "material colour x block colour";
    EXPECT_EQ(Find(frame, renderers[1])->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));

    std::string refused;
    // The second texture is 8 x 4 against 4 x 4 for the first. Layers count from zero, so the
    // message names layer 1.
    EXPECT_FALSE(Texture::CreateArray({layer, std::make_shared<Texture>(8, 4)}, refused));
    EXPECT_NE(refused.find("layer 1"), std::string::npos) << refused;
}

TEST_F(RenderFixture, FrameListsWhatIsVisibleWithCamerasByDepth) {
    auto mat = std::make_shared<Material>();
    MeshRenderer* shown = MakeCube("shown", mat, {1, 2, 3});
    MeshRenderer* off = MakeCube("off", mat);
    // There are three ways to stay out of the frame: a disabled renderer, an inactive object and,
    // below, a renderer with no mesh filter.
    off->SetEnabled(false);
    MeshRenderer* hidden = MakeCube("hidden", mat);
    hidden->GetGameObject()->SetActive(false);
    Make("no filter")->AddComponent<MeshRenderer>();

    // Created before the main camera but given a greater depth, so the expected order cannot come
    // from creation.
    Camera* ui = Make("ui cam")->AddComponent<Camera>();
    ui->SetDepth(10);
    Camera* main = Make("main cam", {0, 0, -10})->AddComponent<Camera>();
    GameObject* sun = Make("sun");
    // Turning by 90 degrees about x carries the forward axis from +z to -y, which is the light
    // direction expected below.
    sun->GetTransform()->SetEulerAngles({90, 0, 0});  // pointing down
    sun->AddComponent<Light>()->SetIntensity(0.5f);

    RenderFrame frame;
    CollectRenderFrame(frame);
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].renderer, shown);
    // The fourth column of the world matrix holds the translation.
    EXPECT_EQ(glm::vec3(frame.items[0].world[3]), glm::vec3(1, 2, 3));
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].camera, main);
    EXPECT_EQ(frame.cameras[1].camera, ui);
    EXPECT_EQ(frame.cameras[0].pixelRect, main->PixelRect());
    ASSERT_EQ(frame.lights.size(), 1u);
    EXPECT_NEAR(frame.lights[0].direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(frame.lights[0].intensity, 0.5f);
}

TEST_F(RenderFixture, SpritesSitOnTheirPivotAndFlipByUVs) {
    auto tex = std::make_shared<Texture>(200, 100);
    // The rect of 200 x 100 pixels at 100 pixels per unit makes a sprite of 2 x 1 units, with its
    // pivot in the bottom-left corner.
    auto sprite = std::make_shared<Sprite>(tex, glm::vec4(0, 0, 200, 100), glm::vec2(0, 0), 100.0f);
    auto* sr = Make("bg", {5, 0, 0})->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetFlipX(true);
    sr->SetColor({1, 1, 1, 0.5f});

    RenderFrame frame;
    CollectRenderFrame(frame);
    ASSERT_EQ(frame.items.size(), 1u);
    const RenderItem& item = frame.items[0];
    EXPECT_EQ(item.kind, RenderItemKind::Sprite);
    EXPECT_TRUE(item.transparent);
    EXPECT_FALSE(item.lit);
    // The unit quad's corner (-0.5, -0.5) lands on the pivot (bottom-left) at the object's position.
    EXPECT_EQ(glm::vec3(item.world * glm::vec4(-0.5f, -0.5f, 0, 1)), glm::vec3(5, 0, 0));
    // The opposite corner is one full sprite size away from the pivot: 5 + 2 = 7 and 0 + 1 = 1.
    EXPECT_EQ(glm::vec3(item.world * glm::vec4(0.5f, 0.5f, 0, 1)), glm::vec3(7, 1, 0));
    // Flipping swaps the left and right u values, so u runs from 1 to 0 while the quad and its
    // pivot stay in place.
    EXPECT_EQ(item.uvRect, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(item.color.a, 0.5f);
}

TEST_F(RenderFixture, DrawOrderSplitsLayersAndSortsTransparentsBackToFront) {
    auto opaque = std::make_shared<Material>();
    auto glass = std::make_shared<Material>();
    glass->SetRenderQueue(kRenderQueueTransparent);
    MeshRenderer* solid = MakeCube("solid", opaque);
    MeshRenderer* nearGlass = MakeCube("near", glass, {0, 0, 1});
    MeshRenderer* farGlass = MakeCube("far", glass, {0, 0, 9});
    MeshRenderer* ordered = MakeCube("ordered", glass, {0, 0, 0});
    ordered->SetSortingOrder(5);  // order beats distance
    // It shares the material and position of the solid cube, so only the sorting layer can put it
    // in a different list.
    MeshRenderer* reward = MakeCube("reward", opaque);
    reward->SetSortingLayer(kSortingLayerAboveUI);
    Camera* cam = Make("cam", {0, 0, -10})->AddComponent<Camera>();
    (void)cam;

    RenderFrame frame;
    CollectRenderFrame(frame);
    CameraDrawOrder order = SortForCamera(frame, frame.cameras.at(0));
    // The sorted lists hold indices into frame.items. Turning them back into renderers makes the
    // comparison independent of the order in which items were collected.
    auto names = [&](const std::vector<std::uint32_t>& idx) {
        std::vector<const Renderer*> out;
        for (auto i : idx) out.push_back(frame.items[i].renderer);
        return out;
    };
    EXPECT_EQ(names(order.opaque), (std::vector<const Renderer*>{solid}));
    // From the camera at z = -10 the far glass is 19 deep and the near one 11. Blending needs what
    // lies behind to be drawn first, so the far one leads.
    EXPECT_EQ(names(order.transparent), (std::vector<const Renderer*>{farGlass, nearGlass, ordered}));
    EXPECT_EQ(names(order.aboveUIOpaque), (std::vector<const Renderer*>{reward}));
    EXPECT_TRUE(order.aboveUITransparent.empty());
}
