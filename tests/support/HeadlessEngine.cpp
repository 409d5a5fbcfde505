#include "tests/support/HeadlessEngine.h"

#include <unistd.h>
#include <atomic>
#include <random>
#include <stdexcept>
#include <system_error>

namespace engine::testing {

TempDir::TempDir(const std::string& prefix) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    // Bounded: a temp folder that refuses new folders (read-only, full) must fail the test, not hang it.
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                       std::to_string(rd() % 100000));
        if (std::filesystem::create_directory(path, ec)) return;
    }
    throw std::runtime_error("cannot make a temp folder in " + base.string() + ": " + ec.message());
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
