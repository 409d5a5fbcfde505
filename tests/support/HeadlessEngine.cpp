#include "tests/support/HeadlessEngine.h"

#include <unistd.h>
#include <atomic>
#include <random>
#include <system_error>

namespace engine::testing {

TempDir::TempDir(const std::string& prefix) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path = base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                       std::to_string(rd() % 100000));
        std::error_code ec;
        if (std::filesystem::create_directory(path, ec)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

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
