// The bot's room visit on the real room scene, pressing through the checked press: the first visit's lesson
// with no coins left for more, a rich visit that goes round the rooms and still ends on Play, and a room
// whose id is negative.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autoplay/BotRooms.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "tests/autoplay/LessonPressRecorder.h"
#include "tests/game/CoreRoom/RoomSceneFixture.h"

namespace {

class BotRoomsScene : public testing_game::RoomSceneTest {
  protected:
    // A press as the bot makes it: checked, injected, and the frames that click.
    bool Press(engine::ui::Button* button) {
        if (!button) return false;
        const engine::ui::PressCheck check = engine::ui::CheckPress(*button);
        if (!check) {
            lastPressError = check.error;
            return false;
        }
        bool clicked = false;
        engine::Ref<engine::ui::Button> keep(button);
        const auto id = button->OnClick().AddListener([&clicked] { clicked = true; });
        engine::ui::InjectPress(check);
        engine.Step(2);
        if (keep) keep->OnClick().RemoveListener(id);
        return clicked;
    }
    bool WaitFor(const std::function<bool()>& ready, double seconds) {
        const double end = engine::Time::UnscaledTime() + seconds;
        while (!ready()) {
            if (engine::Time::UnscaledTime() >= end) return false;
            engine.Step(1);
        }
        return true;
    }
    Cube::BotRooms Bot() {
        return Cube::BotRooms(
            [this](engine::ui::Button* b) { return Press(b); },
            [this](const std::function<bool()>& ready, double s) { return WaitFor(ready, s); });
    }
    static void SetCoins(int coins) {
        auto& model = *Services::GameDataModel;
        model.AddCoins(coins - model.GetCoins());
    }
    // Visits with `coins` once the scene stands; the reason when it fails.
    std::string Visit(Cube::BotRooms& bot, int coins, std::shared_ptr<const GameMeta> meta = ContentMeta()) {
        Enter(std::move(meta));
        SetCoins(coins);
        std::string failure;
        testing::internal::CaptureStdout();
        const bool ok = bot.Visit(&failure);
        printed = testing::internal::GetCapturedStdout();
        if (ok) return {};
        return failure.empty() ? "failed without a reason" : failure + " (" + lastPressError + ")";
    }

    std::string lastPressError;
    std::string printed;
};

TEST_F(BotRoomsScene, TheFirstLessonWithNothingElseAffordableEndsOnPlay) {
    withLesson = true;
    StoreLevel(3);
    Cube::BotRooms bot = Bot();
    EXPECT_EQ(Visit(bot, 100), "") << printed;
    EXPECT_EQ(bot.Purchases(), 1) << printed;
    EXPECT_EQ(bot.ExpectedCoins(), -100);
    engine.Advance(1.0);
    EXPECT_EQ(ActiveSceneName(), "GameScene");
}

// The lesson's three steps are pressed where its arrow points: each press made while the arrow showed
// lands on its tip.
TEST_F(BotRoomsScene, TheLessonsPressesLandOnTheArrowsTip) {
    withLesson = true;
    StoreLevel(3);
    Enter(ContentMeta());
    SetCoins(100);
    // A weak handle: a scene change on the way would take the recorder with it.
    engine::Ref<testing_game::LessonPressRecorder> recorder(testing_game::LessonPressRecorder::AddToScene());
    ASSERT_TRUE(recorder);
    Cube::BotRooms bot = Bot();
    testing::internal::CaptureStdout();
    std::string failure;
    const bool ok = bot.Visit(&failure);
    printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << failure << "\n" << printed;
    ASSERT_TRUE(recorder) << "the scene the lesson ran in is gone";
    EXPECT_EQ(recorder->PressesAtTips(), 3) << printed;
    EXPECT_EQ(recorder->PressesOnTips(1.0f), recorder->PressesAtTips()) << printed;
}

// Rich enough for every room: it goes round them once, each finished room skipped, and ends on Play in a
// room it has not finished, however many objects the rooms hold (four each here: a purchase finishes a
// room where a fixed count of steps would stop).
TEST_F(BotRoomsScene, AVisitWithCoinsForEveryRoomGoesRoundOnceAndEndsOnPlay) {
    StoreLevel(3);
    auto meta = CopyOfContentMeta();
    for (auto& room : meta->RoomsSettings) room.RoomObjectSettings.resize(4);
    Cube::BotRooms bot = Bot();
    EXPECT_EQ(Visit(bot, 100000, meta), "") << printed;
    EXPECT_EQ(bot.RoomsFinished(), static_cast<int>(meta->RoomsSettings.size())) << printed;
    engine.Advance(1.0);
    EXPECT_EQ(ActiveSceneName(), "GameScene");
}

// A room id below zero still picks a colour the panel offers.
TEST_F(BotRoomsScene, ARoomWithANegativeIdIsColouredWithAColourOnThePanel) {
    StoreLevel(3);
    auto meta = CopyOfContentMeta();
    meta->RoomsSettings.front().RoomID = -7;
    StoreRoom(-7);
    Cube::BotRooms bot = Bot();
    EXPECT_EQ(Visit(bot, 100000, meta), "") << printed;
    EXPECT_NE(printed.find("room -7 finished"), std::string::npos) << printed;
}

}  // namespace
