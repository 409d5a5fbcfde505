// The autoplay bot on the real scene: a level that needs a reverse hint, started with none, is won by
// earning one through the stand-in video; a press that cannot reach its button ends the way on, naming
// what took it.

#include <gtest/gtest.h>

#include <string>

#include "autoplay/AutoplayBot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "game/DataModel/Core/GameDataModel.h"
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

}  // namespace
