#include "tests/support/HeadlessEngine.h"

namespace engine::testing {

HeadlessEngine::HeadlessEngine(HeadlessEngineOptions options) {
    EngineOptions engineOptions;
    engineOptions.dataDir = dataDir.Path().string();
    engineOptions.seed = options.seed;
    engineOptions.inMemoryPrefs = true;
    auto fake = std::make_unique<FakeClock>(options.unixSeconds, options.utcOffsetSeconds);
    clock = fake.get();
    engineOptions.clock = std::move(fake);
    engine = std::make_unique<Engine>(std::move(engineOptions));
    backend = std::make_unique<HeadlessBackend>(*engine, options.framesPerSecond);
}

HeadlessEngine::~HeadlessEngine() {
    backend.reset();
    engine.reset();
}

}  // namespace engine::testing
