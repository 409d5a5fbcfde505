/*
 * Loads shape files from a temporary folder through the web request manager and checks when and
 * how the resulting task completes. A load needs two steps in order: Pump finishes the request,
 * then the routine tick lets the waiting load go on and parse. Failures of any kind still complete
 * the task successfully, with a null shape and one error line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/routine/RoutineManager.h"
#include "game/DataModel/ShapeData/LevelShapeLoader.h"
#include "game/DataModel/ShapeData/WebRequestExtension.h"
#include "tests/support/HeadlessEngine.h"

using namespace DataModel;

namespace {

class LevelShapeLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the writes, because an ofstream does not create missing folders and
        // would fail silently.
        std::filesystem::create_directories(Shapes());
        Write("ok.json",
              R"({"dimension":[{"width":1,"height":0,"depth":0}],"voxels":[{"id":0,"x":1,"y":0,"z":0}]})");
        Write("broken.json",
              R"({"dimension":[{"width":1,"height":0,"depth":0}],"voxels":[{"x":3,"y":0,"z":0}]})");
        Write("empty.json", "");
        // Lies one level above LevelShapes, so "../secret.json" names a file that exists and its
        // refusal cannot be mistaken for a missing file.
        std::ofstream(dir.Path() / "secret.json") << "{}";
        engine::WebRequestManager::SetCurrent(&web);
    }
    // The manager is a member of the fixture, so the global pointer is cleared before it is
    // destroyed.
    void TearDown() override { engine::WebRequestManager::SetCurrent(nullptr); }

    std::filesystem::path Shapes() const { return dir.Path() / "LevelShapes"; }
    void Write(const std::string& name, const std::string& text) { std::ofstream(Shapes() / name) << text; }

    // Starts a load, checks it waits for the request, then runs the next frame's pump and routine tick.
    std::shared_ptr<LevelShapeData> Load(const std::string& name) {
        auto task = LoadStreamingAssetsLevelShape(name);
        // Bounded, so a load that never finishes fails the check below instead of hanging the run.
        for (int frame = 0; frame < 3 && !task.IsCompleted(); ++frame) {
            web.Pump();
            routines->Tick();
        }
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }

    engine::testing::TempDir dir{"shape-loader-"};
    // Declared after dir, since members are built in that order and this one takes its path.
    engine::WebRequestManager web{dir.Path()};
    engine::ScopedRoutineManager routines;
};

}  // namespace

TEST_F(LevelShapeLoaderTest, ArrivesAfterTheRequestCompletesAndEachLoadIsFresh) {
    auto task = LoadStreamingAssetsLevelShape("ok.json");
    EXPECT_FALSE(task.IsCompleted());  // never inside the call
    web.Pump();
    routines->Tick();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    const auto first = task.Result();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->voxels.at(0).x, 1);
    // The first shape is still held here, so the second cannot get the same address by reusing
    // freed memory.
    EXPECT_NE(Load("ok.json"), first);
}

TEST_F(LevelShapeLoaderTest, FailuresCompleteWithNullAfterOneErrorLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"missing.json", "ProtocolError: "},
        {"broken.json", "broken.json: voxel 0 at (3, 0, 0) lies outside"},
        {"../secret.json", "is not a file name inside LevelShapes"},
        {"/etc/passwd", "is not a file name inside LevelShapes"},
        {"", "is not a file name inside LevelShapes"},
        {"empty.json", "empty.json: the file is empty"},
    };
    for (const auto& [name, line] : cases) {
        SCOPED_TRACE(name);
        engine::ScopedLogCapture capture;
        EXPECT_EQ(Load(name), nullptr);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, line));
    }
}

TEST_F(LevelShapeLoaderTest, AwaiterCompletesAlsoForARequestAlreadyDone) {
    auto request = engine::WebRequest::Get((Shapes() / "ok.json").string());
    auto op = request.Send();
    web.Pump();
    ASSERT_TRUE(op.IsDone());
    // No routine tick follows: with the request already done, the task must be complete as soon as
    // it is returned.
    auto task = WebRequestExtension::GetAwaiter(op);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), engine::WebRequestResult::Success);
}
