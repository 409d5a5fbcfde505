// The level preview reads shape files itself: a broken one must read the same to the developer there as in
// the game scene, whose shape loader goes through a web request.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/ShapeData/LevelShapeLoader.h"
#include "game/Scenes/LevelPreview.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Keeps the texts of the error records in log order and drops the other levels, so that extra
// warnings or infos on one side do not spoil the comparison.
std::vector<std::string> Errors(engine::ScopedLogCapture& capture) {
    std::vector<std::string> out;
    for (const auto& record : capture.Sink().Records())
        if (record.level == engine::LogLevel::Error) out.push_back(record.text);
    return out;
}

// Runs the same shape file through both readers: LoaderErrors through the game's loader,
// PreviewErrors through the preview scene. Both read from one temporary streaming folder and
// return their error lines, which the test then compares.
class LevelPreviewShapeFault : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.UseStreamingAssets(streamed.Path());
        meta->GameLevels.resize(3);
        // The lambda holds a shared pointer to the same GameMeta as the fixture, so a shape name
        // set after registration is seen by the next load of the scene.
        engine.Scenes().RegisterScene("Preview", [meta = meta](engine::Scene& scene) {
            auto* preview = scene.CreateGameObject("LevelPreview")->AddComponent<game::LevelPreview>();
            preview->level = 2;  // not a hand-made level
            preview->meta = meta;
            preview->Container = scene.CreateGameObject("Container")->GetTransform();
        });
    }

    // The error lines of the game scene's loader for `name`.
    std::vector<std::string> LoaderErrors(const std::string& name) {
        engine::ScopedLogCapture capture;
        auto task = DataModel::LoadStreamingAssetsLevelShape(name);
        // Steps frames only until the load is done, and three at most, so a load that never ends
        // fails the check below instead of hanging the test.
        for (int frame = 0; frame < 3 && !task.IsCompleted(); ++frame) engine.Step();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // Result is read only after a successful completion. A broken file is no failed task: it
        // completes with a null shape and tells its reason in the log.
        EXPECT_TRUE(task.IsCompletedSuccessfully() && task.Result() == nullptr);
        return Errors(capture);
    }

    // The error lines of the preview of level 2, whose shape file is `name`.
    std::vector<std::string> PreviewErrors(const std::string& name) {
        // Levels count from one, so level 2 has its entry at index 1.
        meta->GameLevels[1].LevelShapeName = name;
        // The capture opens before the scene loads, so errors logged during the load are caught as
        // well as those of the two frames after it.
        engine::ScopedLogCapture capture;
        engine.LoadSceneNow("Preview");
        engine.Step(2);
        const auto* preview = engine.Scenes().FindObjectOfType<game::LevelPreview>();
        EXPECT_TRUE(preview && preview->Pieces() == 0);
        return Errors(capture);
    }

    engine::testing::HeadlessEngine engine;
    engine::testing::TempDir streamed{"preview-shapes"};
    std::shared_ptr<GameMeta> meta = std::make_shared<GameMeta>();
};

}  // namespace

TEST_F(LevelPreviewShapeFault, BrokenShapeFilesGiveTheGameScenesErrorLine) {
    const std::pair<const char*, const char*> files[] = {
        {"empty.json", ""},
        {"no-voxels.json", R"({"dimension":[{"width":0,"height":0,"depth":0}],"voxels":[]})"},
    };
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        const auto file = streamed.Write(std::string("LevelShapes/") + name, text);
        const auto fromLoader = LoaderErrors(name);
        // Has to stop the test here, because the next line reads the first entry.
        ASSERT_EQ(fromLoader.size(), 1u);
        // rfind from position 0 can match only at the very start, so this checks that the line
        // begins with the full path of the file.
        EXPECT_EQ(fromLoader[0].rfind(file.string() + ": ", 0), 0u) << fromLoader[0];
        // Compares whole lists, so the preview must log the same text and also the same number of
        // lines.
        EXPECT_EQ(PreviewErrors(name), fromLoader);
    }
    EXPECT_EQ(LoaderErrors("empty.json")[0],
              (streamed / "LevelShapes/empty.json").string() + ": the file is empty");
}
