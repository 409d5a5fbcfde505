#pragma once
// A whole engine for a test: a fake clock, a temporary data folder (removed afterwards), in-memory
// preferences, a fixed seed and the 60 Hz headless loop. Make one per test.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"

namespace engine::testing {

struct HeadlessEngineOptions {
    // Set: the preferences are a store file in this folder, so a later engine on it sees what was saved
    // (a restart of the game). Empty: in memory, in a temporary data folder.
    std::filesystem::path dataDir = {};
    std::int64_t unixSeconds = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
    int utcOffsetSeconds = 0;
    std::uint32_t seed = 12345;
    double framesPerSecond = 60.0;
};

class HeadlessEngine {
  public:
    explicit HeadlessEngine(HeadlessEngineOptions options = {});
    ~HeadlessEngine();

    Engine& GetEngine() { return *engine; }
    HeadlessBackend& Backend() { return *backend; }
    SceneManager& Scenes() { return engine->GetScenes(); }
    FakeClock& Clock() { return *clock; }
    const std::filesystem::path& DataDir() const { return folder; }

    void Step(int frames = 1) { backend->StepFrames(frames); }
    void Advance(double seconds) { backend->Advance(seconds); }
    // Loads a registered scene now: the old one destroyed, the new one built and awake.
    void LoadSceneNow(const std::string& name) { engine->GetScenes().LoadSceneNow(name); }
    // Streamed assets (level shapes) from `folder` in place of the content's, for requests and for the
    // folder rules alike, until the engine goes.
    void UseStreamingAssets(const std::filesystem::path& folder);

  private:
    struct StreamedOverride;

    TempDir dataDir;
    std::filesystem::path folder;  // the data folder in use: dataDir's, or the one asked for
    FakeClock* clock = nullptr;    // owned by the engine
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<StreamedOverride> streamed;
};

// The test fixtures folder tests/data (small level shapes under LevelShapes/).
inline std::filesystem::path TestDataDir() {
    return std::filesystem::path(CUBE_SOURCE_DIR) / "tests" / "data";
}

}  // namespace engine::testing
