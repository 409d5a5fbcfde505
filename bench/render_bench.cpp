// Frame time of the desktop renderer: 2,000 lit, coloured cubes at 1280x720, drawn and presented in a real
// window. Without a screen it starts a private Xvfb, so the figure is Mesa's software renderer (llvmpipe).
// Goal: at least 60 frames per second (the "fps" counter).
//   BM_RenderCubes       the GL layer alone: instances ready, one instanced draw
//   BM_RenderSceneCubes  a whole engine frame: 2,000 cube objects turning, the render walk, batching, drawing
//   BM_RenderVictoryPopup  the real puzzle scene on a level of about 464 pieces under the victory popup, its
//                        multiplier swinging, confetti playing and coins flying to the bank without pause
//   BM_RenderStickerReveal  the chest shop open over the puzzle scene, a sticker's 3D card revealed again and
//                        again (arc, bounce, hold, spin and fly-off) with its two bursts of sparkles
//   BM_RenderRoomScene   the real room scene: the first room half coloured, composed by the room shader
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SceneDraw.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/VirtualDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sdk/SdkHost.h"
#include "game/Ads/AdsService.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreRoom/Rendering/RoomController.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Helps/ThrowObjects.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Shop/ShopChestPopup.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "game/Scenes/GameScenes.h"

namespace {

using namespace engine::sdl;

// A hidden 1280x720 window without vsync, so a frame costs what drawing it costs.
bool OpenBenchWindow(SdlBackend& backend, benchmark::State& state) {
    WindowOptions window;
    window.width = 1280;
    window.height = 720;
    window.resizable = false;
    window.hidden = true;
    window.vsync = false;
    std::string error;
    if (backend.Open(window, error)) return true;
    state.SkipWithError(("no window: " + error).c_str());
    return false;
}

// The private display each scene benchmark draws on; skips the benchmark when there is none.
std::unique_ptr<VirtualDisplay> EnsureBenchDisplay(benchmark::State& state) {
    std::string error;
    auto display = VirtualDisplay::Ensure(error);
    if (!display) state.SkipWithError(("no display: " + error).c_str());
    return display;
}

// Saved data stays in memory, so a run neither reads nor changes the player's.
engine::EngineOptions BenchEngineOptions() {
    engine::EngineOptions options;
    options.inMemoryPrefs = true;
    return options;
}

// Runs frames until `done` holds or `frames` have gone by; says whether it held.
template <class Done>
bool RunFramesUntil(SdlBackend& backend, int frames, Done done) {
    for (int i = 0; i < frames && !done(); ++i) backend.RunFrame(1.0 / 60.0);
    return done();
}

// One measured frame, finished: the software rasteriser would otherwise queue frames and draw them later.
void DrawFrame(SdlBackend& backend) {
    backend.RunFrame(1.0 / 60.0);
    backend.Window()->Swap();
    glFinish();
}

void CountFrames(benchmark::State& state, const SdlBackend& backend) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = static_cast<double>(backend.DrawStats().meshDraws);
}

struct Cube {
    std::vector<glm::vec3> positions, normals;
    std::vector<std::uint32_t> indices;
    Cube() {
        const std::array<glm::vec3, 6> faces{
            {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
        for (const glm::vec3& f : faces) {
            glm::vec3 u = std::abs(f.y) > 0 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            glm::vec3 v = glm::cross(f, u);
            auto base = static_cast<std::uint32_t>(positions.size());
            for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                positions.push_back((f + u * c.x + v * c.y) * 0.45f);
                normals.push_back(f);
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
};

// One window for the whole run: creating GL contexts per benchmark would measure set-up, not frames.
struct Stage {
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;

    Stage() {
        display = VirtualDisplay::Ensure(error);
        if (!display) return;
        WindowOptions options;
        options.width = 1280;
        options.height = 720;
        options.resizable = false;
        options.vsync = false;
        window = SdlWindow::Create(options, error);
        if (!window) return;
        renderer = std::make_unique<GlRenderer>();
        if (!renderer->Init(error)) renderer.reset();
    }
    static Stage& Get() {
        static Stage stage;
        return stage;
    }
};

void BM_RenderCubes(benchmark::State& state) {
    Stage& stage = Stage::Get();
    if (!stage.renderer) {
        state.SkipWithError(("no window: " + stage.error).c_str());
        return;
    }
    Cube cube;
    GlMesh mesh;
    mesh.Upload({cube.positions, cube.normals, {}, {}, cube.indices});
    auto count = static_cast<int>(state.range(0));
    std::vector<MeshInstance> instances(static_cast<std::size_t>(count));
    // A 20-wide block of cubes in front of the camera, as a big level would be.
    int side = 20;
    glm::vec3 centre(side / 2.f, count / (side * side) / 2.f, side / 2.f);
    glm::ivec2 size = stage.window->DrawableSize();
    glm::mat4 projection = glm::perspective(glm::radians(50.f), float(size.x) / float(size.y), 0.1f, 200.f);
    glm::mat4 view = glm::lookAt(glm::vec3(0, 8, -32), glm::vec3(0), glm::vec3(0, 1, 0));
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        glm::mat4 spin = glm::rotate(glm::mat4(1), angle, glm::vec3(0, 1, 0));
        for (int i = 0; i < count; ++i) {
            glm::vec3 cell(i % side, i / (side * side), (i / side) % side);
            auto& instance = instances[static_cast<std::size_t>(i)];
            instance.model = glm::translate(spin, cell - centre);
            instance.color = {0.3f + 0.7f * (i % 3 == 0), 0.3f + 0.7f * (i % 3 == 1),
                              0.3f + 0.7f * (i % 3 == 2), 1};
        }
        stage.renderer->BeginFrame(size, {0.1f, 0.1f, 0.12f, 1});
        CameraPass pass;
        pass.viewProjection = projection * view;
        stage.renderer->BeginCamera(pass);
        stage.renderer->DrawBatch({&mesh, nullptr, true, false, true, false, instances});
        stage.window->Swap();
        glFinish();  // the frame is done only when the software rasteriser is
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(size.x) + "x" + std::to_string(size.y) + " " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_RenderCubes)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Turns its object a little every frame, so the walk sees moving transforms as in play.
class Spin final : public engine::Component {
  public:
    void Update() override {
        angle += 0.5f;
        GetTransform()->SetLocalEulerAngles({0, angle, 0});
    }

  private:
    float angle = 0;
};

void BuildCubeBlock(int count) {
    using namespace engine;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>()->SetMain(true);
    cameraObject->GetTransform()->SetPosition({0, 8, -32});
    cameraObject->GetTransform()->SetEulerAngles({14, 0, 0});
    GameObject::Create("Light")->AddComponent<Light>()->GetTransform()->SetEulerAngles({50, -30, 0});

    GameObject* shape = GameObject::Create("Shape");
    shape->AddComponent<Spin>();
    std::shared_ptr<Mesh> cube = Mesh::CreateCube();
    auto material = std::make_shared<Material>("Standard", "Cube");
    int side = 20;
    glm::vec3 centre(side / 2.f, count / (side * side) / 2.f, side / 2.f);
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("Cube", shape->GetTransform());
        object->GetTransform()->SetLocalPosition(glm::vec3(i % side, i / (side * side), (i / side) % side) -
                                                 centre);
        object->GetTransform()->SetLocalScale(glm::vec3(0.9f));
        object->AddComponent<MeshFilter>()->SetSharedMesh(cube);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        MaterialPropertyBlock block;
        block.SetColor("_Color", {0.3f + 0.7f * (i % 3 == 0), 0.3f + 0.7f * (i % 3 == 1),
                                  0.3f + 0.7f * (i % 3 == 2), 1});
        renderer->SetPropertyBlock(block);
    }
}

void BM_RenderSceneCubes(benchmark::State& state) {
    auto display = EnsureBenchDisplay(state);
    if (!display) return;
    engine::Engine engine(BenchEngineOptions());
    auto count = static_cast<int>(state.range(0));
    engine.GetScenes().RegisterScene("Cubes", [count](engine::Scene&) { BuildCubeBlock(count); });
    engine.GetScenes().LoadSceneNow("Cubes");
    SdlBackend backend(engine);
    if (!OpenBenchWindow(backend, state)) return;
    for (auto _ : state) DrawFrame(backend);
    CountFrames(state, backend);
    state.counters["instances"] = static_cast<double>(backend.DrawStats().instances);
}
BENCHMARK(BM_RenderSceneCubes)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The authored level nearest 464 pieces; the "pieces" counter says what it holds today.
constexpr int kVictoryLevel = 47;

void BM_RenderVictoryPopup(benchmark::State& state) {
    auto display = EnsureBenchDisplay(state);
    if (!display) return;
    engine::Engine engine(BenchEngineOptions());
    game::RegisterScenes(engine.GetScenes());
    engine.GetPrefs().SetInt(DataModel::GamePrefs::LEVEL, kVictoryLevel);
    auto settings = engine.GetSdk().Settings();
    settings.Ads.InitDelaySeconds = 0.1;
    settings.Ads.LoadDelaySeconds = 0.1;
    settings.Ads.FillRate = 1.0;
    settings.Ads.Overlay = false;
    engine.GetSdk().Core().SetSettings(settings);
    engine.GetScenes().LoadScene("GameScene");
    SdlBackend backend(engine);
    if (!OpenBenchWindow(backend, state)) return;
    ::Cube::GameController* controller = nullptr;
    RunFramesUntil(backend, 1200, [&] {
        controller = engine.GetScenes().FindObjectOfType<::Cube::GameController>();
        return controller && controller->IsPlaying() && Services::AdsService &&
               Services::AdsService->HasRewardedVideo();
    });
    if (!controller || !controller->IsPlaying()) {
        state.SkipWithError("the level did not stand");
        return;
    }
    const auto pieces = controller->Board().allCubes.size();
    auto* victory = ::Cube::Popups::PopupsManager::Instance->Show<Popups::VictoryPopup>();
    if (!victory) {
        state.SkipWithError("the victory popup did not open");
        return;
    }
    victory->Setup(40);
    for (int i = 0; i < 30; ++i) backend.RunFrame(1.0 / 60.0);  // scaled in, the arrow swinging
    Helps::ThrowObjects* coins = victory->AllCoins.Get();
    for (auto _ : state) {
        if (coins && coins->ActiveThrows() == 0) coins->Throw({});
        DrawFrame(backend);
    }
    CountFrames(state, backend);
    state.counters["pieces"] = static_cast<double>(pieces);
    Services::Shutdown();
}
BENCHMARK(BM_RenderVictoryPopup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderStickerReveal(benchmark::State& state) {
    auto display = EnsureBenchDisplay(state);
    if (!display) return;
    engine::Engine engine(BenchEngineOptions());
    game::RegisterScenes(engine.GetScenes());
    engine.GetPrefs().SetInt(DataModel::GamePrefs::LEVEL, 3);
    engine.GetScenes().LoadScene("GameScene");
    SdlBackend backend(engine);
    if (!OpenBenchWindow(backend, state)) return;
    RunFramesUntil(backend, 1200, [&engine] {
        auto* controller = engine.GetScenes().FindObjectOfType<::Cube::GameController>();
        return controller && controller->IsPlaying();
    });
    using ::Cube::Popups::Shop::ShopChestPopup;
    auto* shop = ::Cube::Popups::PopupsManager::Instance->Show<ShopChestPopup>();
    if (!shop || !Services::StickersDataModel) {
        state.SkipWithError("the shop did not open");
        return;
    }
    for (int i = 0; i < 30; ++i) backend.RunFrame(1.0 / 60.0);  // scaled in
    const auto revealing = [&engine] {
        for (auto* t : engine.GetScenes().FindObjectsOfType<engine::Transform>())
            if (t->GetGameObject()->GetName() == "ShopChestSticker3D") return true;
        return false;
    };
    int reveals = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // A new reveal as soon as the last one flew off (checked twice a second, as a player would wait).
        if (frames++ % 30 == 0 && !revealing()) {
            const auto prize =
                Services::StickersDataModel->GetStickersPrize(1, DataModel::StickerSource::EpicChest);
            engine::Routine reveal;
            if (!prize.empty() && shop->TryCreateAndAnimate3DSticker(
                                      prize.front(), DataModel::StickerSource::EpicChest, prize, reveal)) {
                engine::StartRoutine(shop, std::move(reveal));
                ++reveals;
            }
        }
        DrawFrame(backend);
    }
    CountFrames(state, backend);
    state.counters["reveals"] = static_cast<double>(reveals);
    Services::Shutdown();
}
BENCHMARK(BM_RenderStickerReveal)->Unit(benchmark::kMillisecond)->UseRealTime();

// The real room scene: the first room with half of its objects coloured, drawn by the room shader (the
// picture, five tinted masks and the alpha mask over the whole view) under its edit points and buttons.
void BM_RenderRoomScene(benchmark::State& state) {
    auto display = EnsureBenchDisplay(state);
    if (!display) return;
    engine::Engine engine(BenchEngineOptions());
    game::RegisterScenes(engine.GetScenes());
    engine.GetPrefs().SetInt(DataModel::GamePrefs::LEVEL, 12);
    engine.GetPrefs().SetInt(DataModel::GamePrefs::RATED, 1);
    engine.GetPrefs().SetString(DataModel::GamePrefs::CURRENT_ROOM_COLORS, "0;-1;1;-1;2");
    engine.GetScenes().LoadScene("GameScene");
    SdlBackend backend(engine);
    if (!OpenBenchWindow(backend, state)) return;
    backend.RunFrame(1.0 / 60.0);  // the boot objects
    engine.GetScenes().LoadScene("SceneRooms");
    Room::RoomController* room = nullptr;
    RunFramesUntil(backend, 600, [&] {
        room = engine.GetScenes().FindObjectOfType<Room::RoomController>();
        return room && room->CurrentMaterial && room->EditObjectPoints.size() == 5;
    });
    if (!room || !room->CurrentMaterial) {
        state.SkipWithError("the room was not set up");
        return;
    }
    // The loading overlay fades out. Each frame is finished, or the software rasteriser would draw them all
    // at the first measured one.
    for (int i = 0; i < 90; ++i) DrawFrame(backend);
    for (auto _ : state) DrawFrame(backend);
    CountFrames(state, backend);
    Services::Shutdown();
}
BENCHMARK(BM_RenderRoomScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
