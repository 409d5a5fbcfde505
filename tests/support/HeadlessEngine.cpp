/*
 * Builds an engine on a fake clock and drives it through a headless backend. UseStreamingAssets
 * can later swap in other paths and another web request manager, pumped by a frame hook of their
 * own.
 */
#include "tests/support/HeadlessEngine.h"

#include "engine/core/Paths.h"
#include "engine/web/WebRequest.h"

namespace engine::testing {

HeadlessEngine::HeadlessEngine(HeadlessEngineOptions options) {
    EngineOptions engineOptions;
    folder = options.dataDir.empty() ? dataDir.Path() : options.dataDir;
    engineOptions.dataDir = folder.string();
    engineOptions.seed = options.seed;
    engineOptions.inMemoryPrefs = options.dataDir.empty();
    auto fake = std::make_unique<FakeClock>(options.unixSeconds, options.utcOffsetSeconds);
    // Kept before ownership moves to the engine, so tests can still reach the clock.
    clock = fake.get();
    engineOptions.clock = std::move(fake);
    engine = std::make_unique<Engine>(std::move(engineOptions));
    backend = std::make_unique<HeadlessBackend>(*engine, options.framesPerSecond);
}

struct HeadlessEngine::StreamedOverride {
    PathSettings paths;
    std::unique_ptr<WebRequestManager> web;
    FrameHookId pump;
};

void HeadlessEngine::UseStreamingAssets(const std::filesystem::path& folder) {
    // The old hook holds a raw pointer to the old manager, so it must go before that manager is
    // destroyed.
    if (streamed) engine->RemoveFrameHook(streamed->pump);
    streamed = std::make_unique<StreamedOverride>();
    const PathSettings* now = Paths::Current();  // the engine's own, installed while it lives
    streamed->paths = now ? *now : Paths::Resolve();
    streamed->paths.streamingAssetsDir = folder;
    Paths::SetCurrent(&streamed->paths);
    streamed->web = std::make_unique<WebRequestManager>(folder);
    WebRequestManager::SetCurrent(streamed->web.get());
    WebRequestManager* web = streamed->web.get();
    streamed->pump = engine->AddFrameHook(FrameStage::AsyncPump, [web](const FrameInfo&) { web->Pump(); });
}

HeadlessEngine::~HeadlessEngine() {
    if (streamed) engine->RemoveFrameHook(streamed->pump);
    // The backend refers to the engine and therefore goes first.
    backend.reset();
    engine.reset();
    streamed.reset();  // the engine has put back what it installed
}

}  // namespace engine::testing
