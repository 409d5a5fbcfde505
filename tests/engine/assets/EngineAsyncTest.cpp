// Async loads and web requests through a real Engine and its frame loop.
#include <gtest/gtest.h>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/web/WebRequest.h"
#include "tests/support/TempDir.h"

using namespace engine;
using engine::testing::TempDir;

namespace {

// Preferences are kept in memory, so what one test's engine stores does not reach the next.
std::unique_ptr<Engine> MakeEngine(const TempDir& data) {
    EngineOptions options;
    options.dataDir = data.Path().string();
    options.inMemoryPrefs = true;
    return std::make_unique<Engine>(std::move(options));
}

}  // namespace

// The first Step starts a load and a request after that frame's pump, so both must still be
// pending when it returns; the second Step completes them. Neither target exists, which is enough
// here, since a failure arrives through the same handlers: the load ends as Failed and the request
// with 404.
TEST(EngineAsync, LoadsAndRequestsStartedInAFrameCompleteInTheNextFrame) {
    TempDir data;
    auto engine = MakeEngine(data);
    ASSERT_EQ(AssetManager::Current(), &engine->GetAssets());
    ASSERT_EQ(WebRequestManager::Current(), &engine->GetWeb());

    ScopedLogCapture capture;
    AsyncOperationHandle<TextAsset> load;
    WebRequest request;
    int64_t startedIn = -1, loadDoneIn = -1, requestDoneIn = -1;
    // Started late in frame 1 (after the frame's pump has run).
    engine->AddFrameHook(FrameStage::Tweens, [&](const FrameInfo& frame) {
        // The hook runs in each frame; without this guard the second Step would start the pair
        // again and overwrite startedIn and both handles.
        if (startedIn >= 0) return;
        startedIn = frame.frameCount;
        load = Addressables::LoadAsync<TextAsset>("Assets/no/such/file.txt");
        load.AddCompleted([&](const auto&) { loadDoneIn = engine->GetTime().FrameCount(); });
        request = WebRequest::Get("LevelShapes/no-such-shape.json");
        request.Send().AddCompleted([&](const auto&) { requestDoneIn = engine->GetTime().FrameCount(); });
        EXPECT_FALSE(load.IsDone());
        EXPECT_FALSE(request.IsDone());
    });
    engine->Step(1.0 / 60);
    EXPECT_FALSE(load.IsDone());
    EXPECT_FALSE(request.IsDone());
    engine->Step(1.0 / 60);

    EXPECT_EQ(loadDoneIn, startedIn + 1);
    EXPECT_EQ(requestDoneIn, startedIn + 1);
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Assets/no/such/file.txt"));
    EXPECT_EQ(request.Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request.ResponseCode(), 404);
}

// The inner block destroys the engine while the test goes on, so the last checks see what its
// destructor left. A manager pointer still set there would dangle.
TEST(EngineAsync, TheEngineUninstallsItsManagersWhenItGoes) {
    TempDir data;
    {
        auto engine = MakeEngine(data);
        EXPECT_NE(AssetManager::Current(), nullptr);
    }
    EXPECT_EQ(AssetManager::Current(), nullptr);
    EXPECT_EQ(WebRequestManager::Current(), nullptr);
}
