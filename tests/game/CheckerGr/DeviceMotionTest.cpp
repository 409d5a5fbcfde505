// The device-motion check: the peak rotation rate of the gyroscope while level 1 is played, and the
// attribution token the win of level 1 sends from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/SdkHost.h"
#include "game/CheckerGr/CheckerGr.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using DefaultNamespace::CheckerGr;

// Covers the component alone in a bare scene: StartListening does nothing without a gyroscope, the
// highest rate is kept across samples, and a stop followed by a new start neither adds to it nor
// resets it.
TEST(CheckerGrTest, KeepsThePeakAndLogsOnlyWhenItGrows) {
    engine::testing::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    CheckerGr* checker = nullptr;
    engine.Scenes().RegisterScene("Motion", [&](engine::Scene& s) {
        scene = &s;
        checker = s.CreateGameObject("CheckerGr")->AddComponent<CheckerGr>();
    });
    engine.LoadSceneNow("Motion");
    auto* input = engine::InputState::Current();
    ASSERT_TRUE(input && checker);

    // No gyroscope: never listens.
    checker->StartListening();
    EXPECT_FALSE(checker->IsListening());
    input->SetSupportsGyroscope(true);
    checker->StartListening();
    ASSERT_TRUE(checker->IsListening());

    // Capturing begins only after listening has started, so the count below holds just what the
    // samples log.
    engine::ScopedLogCapture log;
    // Each sample turns about a single axis, so its length equals its one nonzero component. The
    // peak goes 0.1, 0.3, stays at 0.3 for the 0.2, then ends at 0.35.
    const glm::vec3 samples[] = {
        {0.1f, 0.0f, 0.0f}, {0.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, 0.35f}};
    for (const auto& rate : samples) {
        input->InjectGyroRotationRate(rate);
        engine.Step();
    }
    EXPECT_FLOAT_EQ(checker->GetValue(), 0.35f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 3u) << "0.1, 0.3 and 0.35 raise the peak; 0.2 does not";
    EXPECT_FALSE(checker->IsRegular());

    // Stopped: samples no longer count; started again (a restarted level 1) the peak is kept.
    checker->StopListening();
    // Far above the peak of 0.35, so a component that still listened would show it at once.
    input->InjectGyroRotationRate({5.0f, 0.0f, 0.0f});
    engine.Step();
    EXPECT_FLOAT_EQ(checker->GetValue(), 0.35f);
    EXPECT_TRUE(engine::Input::GyroEnabled()) << "the gyroscope stays on";
    checker->StartListening();
    // The 5.0 is replaced before the next frame; otherwise the restarted component could take a
    // rate from the stopped time as its new peak.
    input->InjectGyroRotationRate({0.0f, 0.0f, 0.0f});
    engine.Step();
    EXPECT_FLOAT_EQ(checker->GetValue(), 0.35f);
}

// One case of the level test. The token has to be "deviceMoving" or "deviceStill": the test
// compares it with the first and treats anything else as the second.
struct MotionRow {
    const char* name;
    bool gyroscope;
    glm::vec3 rate;
    const char* token;
};

void PrintTo(const MotionRow& row, std::ostream* os) {
    *os << row.name;
}

// One engine per row: the advertising SDK starts once per run.
class LevelOneMotion : public testing_game::PuzzleScene, public ::testing::WithParamInterface<MotionRow> {
  protected:
    // Event names in the order the bus delivered them, filled by the subscription in the test
    // body.
    std::vector<std::string> tokens;
    // Looks the token up in the SDK settings by its readable name, so the expectations hold
    // whatever token is configured.
    std::string Token(const char* name) {
        return engine.GetEngine().GetSdk().Settings().Attribution.EventToken(name);
    }
};

class LevelOneMotionTest : public LevelOneMotion {};

TEST_P(LevelOneMotionTest, TheWinOfLevelOneReportsMovedOrStill) {
    const MotionRow& row = GetParam();
    auto* input = engine::InputState::Current();
    // Set before the scene starts, because listening begins with the level and is refused without
    // a gyroscope.
    input->SetSupportsGyroscope(row.gyroscope);
    StartScene(ContentMeta(), 0);
    Bus().Subscribe<TrackAdjustEventSignal>(
        &tokens, std::function<void(const TrackAdjustEventSignal*)>(
                     [this](const TrackAdjustEventSignal* s) { tokens.push_back(s->eventName); }));
    for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step();
    ASSERT_TRUE(Controller().IsPlaying());
    ASSERT_EQ(Services::GameDataModel->level, 1);
    ASSERT_TRUE(Controller().CheckerGr);
    EXPECT_EQ(Controller().CheckerGr->IsListening(), row.gyroscope);
    // The rate lasts two frames and is then zeroed, so the win has to report the remembered peak
    // and not the rate at that moment.
    input->InjectGyroRotationRate(row.rate);
    engine.Step(2);
    input->InjectGyroRotationRate({0.0f, 0.0f, 0.0f});
    // Each pass takes out one free piece and lets 0.2 seconds run. The break follows the signal
    // directly, since removing a piece may change allCubes while it is being walked.
    for (int guard = 0; guard < 200 && !Controller().LevelWon(); ++guard) {
        for (auto* piece : Controller().Board().allCubes)
            if (Controller().Board().IsFree(*piece)) {
                Bus().Fire(Cube::Signals::CubeSelectedSignal(engine::Ref<CoreGame::Cube::CubeObject>(piece)));
                break;
            }
        engine.Advance(0.2);
    }
    ASSERT_TRUE(Controller().LevelWon());
    const bool moving = std::string(row.token) == "deviceMoving";
    // Exactly one of the two tokens goes out, once; the other must be absent.
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), Token("deviceMoving")), moving ? 1 : 0);
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), Token("deviceStill")), moving ? 0 : 1);
    EXPECT_FALSE(Controller().CheckerGr->IsListening());
}

// The rows pin the limit from both sides: 0.4 counts as moved, 0.39 as still. Without a gyroscope
// even a rate of 3.0 reports still. Row names use underscores because they become test names.
INSTANTIATE_TEST_SUITE_P(
    Rows, LevelOneMotionTest,
    ::testing::Values(MotionRow{"moved_exactly_0_4", true, {0.0f, 0.4f, 0.0f}, "deviceMoving"},
                      MotionRow{"moved_well_above", true, {1.0f, 2.0f, 0.5f}, "deviceMoving"},
                      MotionRow{"still_0_39", true, {0.0f, 0.0f, 0.39f}, "deviceStill"},
                      MotionRow{"no_gyroscope", false, {3.0f, 0.0f, 0.0f}, "deviceStill"}),
    [](const ::testing::TestParamInfo<MotionRow>& info) { return std::string(info.param.name); });

}  // namespace
