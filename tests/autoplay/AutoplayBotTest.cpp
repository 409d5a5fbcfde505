// The autoplay bot on the real scene: a level that needs a reverse hint, started with none, is won by
// earning one through the stand-in video; a press that cannot reach its button ends the way on, naming
// what took it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "tests/autoplay/LessonPressRecorder.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"

namespace {

class AutoplayBotScene : public testing_game::PuzzleScene {};

TEST_F(AutoplayBotScene, ALevelThatNeedsAHintIsWonWithAHintEarnedByVideo) {
    withoutLessons = true;  // the lesson would hand out the hint
    StartScene(ContentMeta(), 0);
    Services::GameDataModel->JumpLevel(5);  // its lesson piece is blocked until turned
    Services::GameDataModel->SetHints(0);
    Cube::AutoplayBot bot(engine.Backend());
    const Cube::AutoplayResult result = bot.PlayLevel();
    EXPECT_TRUE(result.won) << Cube::AutoplayBot::Line(result);
    EXPECT_EQ(result.level, 5);
    EXPECT_GE(result.hints, 1);
    EXPECT_GE(result.taps, result.pieces);
    EXPECT_GT(result.seconds, 0.0);
}

TEST_F(AutoplayBotScene, APressUnderSomethingElseIsRefusedAndNamesWhatIsOnTop) {
    withoutLessons = true;
    StartScene(ContentMeta(), 0);
    Services::GameDataModel->JumpLevel(2);
    Cube::AutoplayBot bot(engine.Backend());
    ASSERT_TRUE(bot.PlayLevel().won);
    // An invisible cover over the victory popup: its Next shows, but a press there reaches the cover.
    engine::ui::Canvas* cover = engine::ui::CreateCanvas("Cover");
    cover->SetSortingOrder(1000);
    engine::ui::CreateImage("Blocker", cover->GetTransform(), {4000, 4000}, {0, 0, 0, 0});
    std::string failure;
    EXPECT_FALSE(bot.NextLevel(false, nullptr, nullptr, &failure));
    EXPECT_EQ(failure.rfind("press refused: the press at ", 0), 0u) << failure;
    EXPECT_NE(failure.find("NextSecondButton reaches Cover/Blocker first"), std::string::npos) << failure;
    EXPECT_EQ(bot.Refused(), failure);
}

// It taps as a quick player does: one piece at a time, a steady 0.3 s of game time apart, so a level's
// flights land while it plays and its win pays what a player's would.
TEST_F(AutoplayBotScene, PiecesAreTappedAQuickPlayersMomentApart) {
    StartScene(ContentMeta(), 0);
    Services::GameDataModel->JumpLevel(2);
    std::vector<double> tapped;
    Bus().Subscribe<Cube::Signals::CubeSelectedSignal>(
        &tapped, std::function<void()>([&tapped] { tapped.push_back(engine::Time::UnscaledTime()); }));
    Cube::AutoplayBot bot(engine.Backend());
    const Cube::AutoplayResult result = bot.PlayLevel();
    ASSERT_TRUE(result.won) << Cube::AutoplayBot::Line(result);
    ASSERT_GE(tapped.size(), 2u);
    for (std::size_t i = 1; i < tapped.size(); ++i)
        EXPECT_GE(tapped[i] - tapped[i - 1], bot.tapInterval - 1e-6) << "tap " << i;
    EXPECT_GE(result.seconds, bot.tapInterval * static_cast<double>(result.taps - 1));
}

// A level whose shape cannot be loaded never stands: the bot names that level, not level 0.
TEST_F(AutoplayBotScene, ALevelThatNeverStandsIsReportedByItsNumber) {
    auto meta = std::make_shared<GameMeta>(*ContentMeta());
    meta->GameLevels[2].LevelShapeName = "no-such-shape.json";
    StartScene(meta, 0);
    Services::GameDataModel->JumpLevel(3);
    Cube::AutoplayBot bot(engine.Backend());
    const Cube::AutoplayResult result = bot.PlayLevel();
    EXPECT_FALSE(result.won);
    EXPECT_EQ(result.level, 3);
    EXPECT_EQ(result.failure, "the level did not stand");
    EXPECT_EQ(Cube::AutoplayBot::Line(result).rfind("level 3: ", 0), 0u) << Cube::AutoplayBot::Line(result);
}

// The lessons are followed where a player is shown to press: every press the game saw while a finger or
// arrow showed lands on its tip, one for each tap and hint step the bot followed.
struct LessonLevel {
    int level;
    const char* lesson;  // the lines of the steps pressed at a tip start with it
    int steps;
};

class AutoplayBotLessons : public AutoplayBotScene, public testing::WithParamInterface<LessonLevel> {};

TEST_P(AutoplayBotLessons, PressesLandOnTheTipsTheLessonShows) {
    StartScene(ContentMeta(), 0);
    Services::GameDataModel->JumpLevel(GetParam().level);
    // A weak handle: a scene change on the way would take the recorder with it.
    engine::Ref<testing_game::LessonPressRecorder> recorder(testing_game::LessonPressRecorder::AddToScene());
    ASSERT_TRUE(recorder);
    Cube::AutoplayBot bot(engine.Backend());
    const Cube::AutoplayResult result = bot.PlayLevel();
    ASSERT_TRUE(result.won) << Cube::AutoplayBot::Line(result);
    std::string lines;
    int stepsAtTips = 0;
    for (const std::string& line : result.lessons) {
        lines += line + "\n";
        if (line.rfind(GetParam().lesson, 0) == 0 && line.find(" tip (") != std::string::npos) ++stepsAtTips;
    }
    EXPECT_EQ(stepsAtTips, GetParam().steps) << lines;
    ASSERT_TRUE(recorder) << "the scene the lesson ran in is gone";
    EXPECT_EQ(recorder->PressesAtTips(), GetParam().steps) << lines;
    EXPECT_EQ(recorder->PressesOnTips(1.0f), recorder->PressesAtTips()) << lines;
}

INSTANTIATE_TEST_SUITE_P(TapAndHint, AutoplayBotLessons,
                         testing::Values(LessonLevel{1, "tap lesson", 3}, LessonLevel{5, "hint lesson", 3}),
                         [](const testing::TestParamInfo<LessonLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// A lesson press that something covers is not made at all: the run ends on the refused press, naming the
// piece the finger showed and what lay on top.
TEST_F(AutoplayBotScene, ALessonPressUnderACoverEndsTheRunOnTheRefusedPress) {
    StartScene(ContentMeta(), 0);
    engine::ui::Canvas* cover = engine::ui::CreateCanvas("Cover");
    cover->SetSortingOrder(1000);
    engine::ui::CreateImage("Blocker", cover->GetTransform(), {4000, 4000}, {0, 0, 0, 0});
    Cube::AutoplayBot bot(engine.Backend());
    const Cube::AutoplayResult result = bot.PlayLevel();
    EXPECT_FALSE(result.won);
    EXPECT_TRUE(result.lessons.empty()) << result.lessons.front();
    EXPECT_EQ(result.failure.rfind("press refused: the press at ", 0), 0u) << result.failure;
    EXPECT_NE(result.failure.find("reaches Cover/Blocker first"), std::string::npos) << result.failure;
}

}  // namespace
