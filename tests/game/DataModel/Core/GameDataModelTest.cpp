/*
 * Drives the booted game's data model through its operations and compares the value in memory with
 * the one in the store, along with the signals and listener calls a change sets off. The fixture
 * boots the game before each test, which then starts with 150 coins, 2 hints and 1 undo. Tests of
 * odd saved values shut the services down, write to the store and boot again, because the model
 * takes its saved values over at boot. Numbers that leave their range are held at its edge, while
 * list indices wrap.
 */
#include "game/DataModel/Core/GameDataModel.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/Statistics/AdjustService.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace testing_game;
using DataModel::GamePrefs;
using DataModel::HintType;

class ProgressModel : public BootedGame {
  protected:
    void SetUp() override { Boot(); }
    // Looked up at each call, because some tests shut the services down and boot again; a
    // reference kept from before would point to the old model.
    DataModel::GameDataModel& Model() { return *Services::GameDataModel; }
};

TEST_F(ProgressModel, UseCoinsPaysOnlyWhenTheBalanceSuffices) {
    struct Case {
        int price;
        bool paid;
        int left;
        int events;
    };
    // From 150 coins: a price of 150 pays exactly to 0, 151 is refused and changes nothing, and 0
    // counts as paid and still notifies although the balance stays the same.
    for (const Case& c : {Case{150, true, 0, 1}, Case{151, false, 150, 0}, Case{0, true, 150, 1}}) {
        // Field and store are set directly, so each case starts from the same balance in both; the
        // refused case expects to find 150 in the store too.
        Model().coins = 150;
        Store().SetInt(GamePrefs::COINS, 150);
        int events = 0;
        Model().AddModelUpdated(this, [&] { ++events; });
        events = 0;  // the immediate call on adding
        EXPECT_EQ(Model().UseCoins(c.price), c.paid) << c.price;
        EXPECT_EQ(Model().coins, c.left) << c.price;
        EXPECT_EQ(Store().GetInt(GamePrefs::COINS), c.left) << c.price;
        EXPECT_EQ(events, c.events) << c.price;
        // The listener refers to this pass's counter, so it has to go before the pass ends.
        Model().RemoveModelUpdated(this);
    }
}

TEST_F(ProgressModel, ModelUpdatedCallsANewListenerAtOnceAndAfterEveryCoinChange) {
    int first = 0, second = 0;
    // The counter's address doubles as the key by which the listener is removed later.
    Model().AddModelUpdated(&first, [&] { ++first; });
    Model().AddModelUpdated(&second, [&] { ++second; });
    EXPECT_EQ(first, 1);
    Model().AddCoins(-200);  // no floor: the balance may go below zero
    EXPECT_EQ(Model().coins, -50);
    Model().RemoveModelUpdated(&first);
    Model().AddCoins(10);
    // One call on adding and one for -200; it was removed before the +10. The second listener also
    // gets that one, hence 3.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(Store().GetInt(GamePrefs::COINS), -40);
}

TEST_F(ProgressModel, ModelUpdatedSkipsAListenerRemovedByAnEarlierOne) {
    int first = 0, second = 0;
    Model().AddModelUpdated(&first, [&] {
        ++first;
        Model().RemoveModelUpdated(&second);  // its owner closes
    });
    // The first listener's immediate call ran before this one was added, so its removal found
    // nothing. Both are therefore registered when AddCoins runs.
    Model().AddModelUpdated(&second, [&] { ++second; });
    first = second = 0;
    Model().AddCoins(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    Model().RemoveModelUpdated(&first);
}

TEST_F(ProgressModel, HintsAndUndosAreStoredBeforeTheirSignal) {
    // No valid count, so it would show that the handler never ran.
    int storedWhenSignalled = -1;
    int hintSignals = 0, undoSignals = 0;
    // The handler reads the store at the moment of the signal; if the signal came before the
    // write, it would see the old 2.
    Bus().Subscribe<DataModel::Signals::HintsUpdatedSignal>(this, std::function<void()>([&] {
                                                                ++hintSignals;
                                                                storedWhenSignalled =
                                                                    Store().GetInt(GamePrefs::HINTS);
                                                            }));
    int undoOwner = 0;
    Bus().Subscribe<DataModel::Signals::UndosUpdatedSignal>(&undoOwner,
                                                            std::function<void()>([&] { ++undoSignals; }));

    Model().AddHints(3);  // 2 + 3
    EXPECT_EQ(storedWhenSignalled, 5);
    Model().SetHints(1);
    Model().UseHint();
    EXPECT_EQ(Model().hints, 0);
    Model().UseHint();  // none left: nothing at all
    // AddHints, SetHints and the first UseHint signal once each; the UseHint at 0 does not.
    EXPECT_EQ(hintSignals, 3);
    EXPECT_EQ(Store().GetInt(GamePrefs::HINTS), 0);

    Model().AddUndos(2);
    Model().UseUndo();
    // 1 at the start, plus 2, less 1.
    EXPECT_EQ(Model().undos, 2);
    EXPECT_EQ(undoSignals, 2);
    EXPECT_EQ(Store().GetInt(GamePrefs::UNDOS), 2);
}

TEST_F(ProgressModel, LevelMovesOnlyThroughItsOperations) {
    // The model listens for this signal itself; no operation is called to get from level 1 to 2.
    Bus().Fire<Cube::Signals::LevelCompleteSignal>();
    EXPECT_EQ(Model().level, 2);
    Model().TurnPrevLevel();
    Model().TurnPrevLevel();  // never below 1
    EXPECT_EQ(Model().level, 1);
    EXPECT_EQ(Store().GetInt(GamePrefs::LEVEL), 1);
    Model().JumpLevel(9);
    EXPECT_TRUE(Model().IsRandomLevel());  // 4 authored levels
    engine::ScopedLogCapture log;
    Model().JumpLevel(0);
    EXPECT_EQ(Model().level, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "JumpLevel(0)"));
    // The answer follows the current level, so going back into the authored ones turns it off
    // again.
    EXPECT_FALSE(Model().IsRandomLevel());
}

TEST_F(ProgressModel, BonusLevelIndexWrapsAndSurvivesAnEmptyList) {
    // With 3 bonus levels the index runs 0, 1, 2 and back to 0.
    for (int expected : {1, 2, 0}) {
        Model().IncrementCurrentSpecialLevelIdx();
        EXPECT_EQ(Model().CurrentSpecialLevelIdx, expected);
    }
    // The default of -1 proves that the wrapped 0 was really written.
    EXPECT_EQ(Store().GetInt(GamePrefs::CURRENT_SPECIAL_LEVEL_IDX, -1), 0);

    Services::Shutdown();
    auto meta = TestMeta();
    // An empty list has no length to wrap by, so the index must stay at 0 and an error is logged.
    meta->SpecialGameLevels.clear();
    engine::ScopedLogCapture log;
    Boot(meta);
    Services::GameDataModel->IncrementCurrentSpecialLevelIdx();
    EXPECT_EQ(Services::GameDataModel->CurrentSpecialLevelIdx, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no bonus levels"));
}

TEST_F(ProgressModel, CountersStoredAtTheEdgeOfTheIntRangeStayInRange) {
    Services::Shutdown();
    for (const char* key : {GamePrefs::LEVEL, GamePrefs::HINTS, GamePrefs::COINS, GamePrefs::GAMES_PLAYED,
                            GamePrefs::INTER_SHOWED_ALL_TIME, GamePrefs::CURRENT_SPECIAL_LEVEL_IDX})
        Store().SetInt(key, INT_MAX);
    // The lower edge: undos take a -1 below, while the other counters are pushed upwards.
    Store().SetInt(GamePrefs::UNDOS, INT_MIN);
    Store().SetInt(GamePrefs::GIFT_PROGRESS, -7);
    Boot();
    engine::ScopedLogCapture log;
    Model().OnLevelComplete();
    EXPECT_NE(Model().GetNextLevelData(), nullptr);
    Model().AddHints(1);
    Model().AddUndos(-1);
    Model().AddCoins(1);
    // A negative price would raise the balance, so paying has to stop at the upper edge just as
    // AddCoins does.
    EXPECT_TRUE(Model().UseCoins(-1));
    Model().AddPlayedGame();
    Model().AddInterShowed();
    // The bonus level index is left out: it wraps instead of stopping at the edge.
    for (const char* key : {GamePrefs::LEVEL, GamePrefs::HINTS, GamePrefs::COINS, GamePrefs::GAMES_PLAYED,
                            GamePrefs::INTER_SHOWED_ALL_TIME})
        EXPECT_EQ(Store().GetInt(key), INT_MAX) << key;
    EXPECT_EQ(Model().level, INT_MAX);
    EXPECT_EQ(Model().coins, INT_MAX);
    EXPECT_EQ(Store().GetInt(GamePrefs::UNDOS), INT_MIN);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "int range"));

    // Indices out of their lists wrap into them: 3 bonus levels, 5 gift steps.
    Model().IncrementCurrentSpecialLevelIdx();  // INT_MAX % 3 is 1
    EXPECT_EQ(Model().CurrentSpecialLevelIdx, 2);
    // -4 wraps to 2 in a list of 3, and the step after 2 is 0.
    Model().CurrentSpecialLevelIdx = -4;
    Model().IncrementCurrentSpecialLevelIdx();
    EXPECT_EQ(Model().CurrentSpecialLevelIdx, 0);
    // C++ gives -7 % 5 = -2, so the remainder must be shifted up by 5 to reach 3 before the step
    // to 4.
    Model().AddGiftProgress();  // -7 stands for 3
    EXPECT_EQ(Model().giftProgress, 4);
    EXPECT_EQ(Store().GetInt(GamePrefs::GIFT_PROGRESS), 4);
}

TEST_F(ProgressModel, AStoredLevelBelowOneStartsAtOneWithoutPassingForANewPlayer) {
    Services::Shutdown();
    Store().SetInt(GamePrefs::LEVEL, -5);
    engine::ScopedLogCapture log;
    Boot();
    EXPECT_EQ(Model().level, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stored level -5"));
    // Level 1 is also where a new player starts; the empty queue shows that this boot was not
    // reported as one.
    EXPECT_TRUE(Services::AdjustService->Queue().empty());
    Model().OnLevelComplete();
    // Counts on from the corrected 1, not from -5.
    EXPECT_EQ(Store().GetInt(GamePrefs::LEVEL), 2);
}

TEST_F(ProgressModel, AStoredCoinBalanceBelowZeroStartsAtZeroAndIsRewrittenOnlyByTheNextChange) {
    Services::Shutdown();
    Store().SetInt(GamePrefs::LEVEL, 7);
    Store().SetInt(GamePrefs::COINS, -40);
    engine::ScopedLogCapture log;
    Boot();
    EXPECT_EQ(Model().coins, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stored coin balance -40 is below 0; using 0"));
    // Boot corrects only the value in memory.
    EXPECT_EQ(Store().GetInt(GamePrefs::COINS), -40);
    // A refused purchase is no change, so it does not rewrite the store either.
    EXPECT_FALSE(Model().UseCoins(1));
    Model().AddCoins(25);
    // 0 + 25, not -40 + 25.
    EXPECT_EQ(Model().coins, 25);
    EXPECT_EQ(Store().GetInt(GamePrefs::COINS), 25);
}

TEST_F(ProgressModel, GiftPrizeGivesAHintFirstThenDraws) {
    // Two draws for three prizes: if the first prize drew as well, the third would find none left.
    // Up to 0.5 gives an undo, above it a hint.
    engine.GetEngine().SetRandomSource(std::make_unique<ScriptedRandom>(std::vector<float>{0.5f, 0.51f}));
    EXPECT_EQ(Model().GetGiftPrize(), HintType::HINT);  // no draw the first time
    EXPECT_EQ(Store().GetInt(GamePrefs::HINT_COLLECTED), 1);
    EXPECT_EQ(Model().GetGiftPrize(), HintType::UNDO);  // exactly 0.5
    EXPECT_EQ(Model().GetGiftPrize(), HintType::HINT);
    // 5 gift steps, so the fifth one returns to 0.
    for (int expected : {1, 2, 3, 4, 0}) {
        Model().AddGiftProgress();
        EXPECT_EQ(Model().giftProgress, expected);
    }
}

TEST_F(ProgressModel, FlagsAndTimesAreStoredAtOnce) {
    Model().DoRate();
    Model().SetChestGathered(true);
    engine.Clock().AdvanceSeconds(3600);
    Model().FreeChestOpened();
    // Counted over both calls below; only the shown ad signals, the played game does not.
    int* shown = Count<DataModel::Signals::AdsShowedUpdateSignal>();
    Model().AddInterShowed();
    Model().AddPlayedGame();
    EXPECT_EQ(Store().GetInt(GamePrefs::RATED), 1);
    EXPECT_EQ(Store().GetInt(GamePrefs::CHEST_GATHERED), 1);
    // The test clock starts at 1700000000, plus the 3600 seconds above, stored as text.
    EXPECT_EQ(Store().GetString(GamePrefs::LAST_FREE_CHEST_OPEN), "1700003600");
    EXPECT_EQ(Store().GetInt(GamePrefs::INTER_SHOWED_ALL_TIME), 1);
    EXPECT_EQ(Store().GetInt(GamePrefs::GAMES_PLAYED), 1);
    EXPECT_EQ(*shown, 1);
}

}  // namespace
