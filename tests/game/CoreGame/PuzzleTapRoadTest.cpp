// The road of one tap and the end of a level on the real puzzle scene, headless: generated levels of the
// authored configuration, taps injected at the pieces' screen positions or fired as the piece fires them.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/DataModel/Commands/AddHintByAds/AddHintByAdsCommand.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Rating/RatingPopup.h"
#include "game/Popups/Rating/ReachedRankPopup.h"
#include "game/Popups/StickersGetting/StickersGettingPopup.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "game/RemoteConfigSrvs/RemoteConfigService.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"
#include "game/Statistics/Signals/StatisticsSignals.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"

namespace {

using namespace Cube;
using CoreGame::Cube::CubeObject;

// Seven cubes with gaps: with this seed they make a piece that slides into a gap, one that shakes two
// blockers next to it, and a 2x1 brick blocked through its second line only.
constexpr const char* kTapRoadShape = "tap-road.json";
// The tests find their pieces by behaviour, not by position. If the seed, the shape or the way
// levels are generated changes and a case no longer occurs, their ASSERT_NE on the found piece
// fails, and another seed is needed.
constexpr int kTapRoadSeed = 44;

// A copy of a piece by value, so that a level can be compared with its rebuilt self, where
// pointers to pieces would say nothing. The defaulted comparison covers every field, and the cells
// in their order.
struct PieceState {
    CubeDirectionType type;
    CubeShapeType shape;
    std::vector<Cell> cells;
    bool operator==(const PieceState&) const = default;
};

class PuzzleTapRoad : public testing_game::PuzzleScene {
  protected:
    // The scene on the authored configuration, at `level`, until the level stands.
    [[nodiscard]] bool PlayLevel(int level) {
        // Zero frames: the scene is built but not stepped, so the level is already chosen when
        // WaitPlaying runs the first frames.
        StartScene(ContentMeta(), 0);
        Services::GameDataModel->JumpLevel(level);
        return WaitPlaying();
    }
    // Level 2 with the fixture shape tests/data/LevelShapes/`shape` and `seed`, the rest as authored.
    [[nodiscard]] bool PlayFixture(const std::string& shape, int seed) {
        // Has to come before the scene starts, since the shape is read from this directory while
        // the level is set up.
        engine.UseStreamingAssets(engine::testing::TestDataDir());
        // ContentMeta hands out one static object shared by the tests, so the changes go into a
        // copy.
        auto meta = std::make_shared<GameMeta>(*ContentMeta());
        // The list counts from 0, so index 1 is the level 2 that JumpLevel asks for below.
        GameLevel& level = meta->GameLevels.at(1);
        level.LevelShapeName = shape;
        // Both seeds get the same value, so the pieces do not depend on which of the two the level
        // uses.
        level.HardSeed = level.SoftSeed = seed;
        StartScene(meta, 0);
        Services::GameDataModel->JumpLevel(2);
        return WaitPlaying();
    }
    [[nodiscard]] bool WaitPlaying() {
        // At most 600 frames, so a level that never stands gives false instead of hanging the run.
        // The reference is tested first because it is empty until a scene has been built.
        for (int i = 0; i < 600 && !(controller && Controller().IsPlaying()); ++i) engine.Step(1);
        return controller && Controller().IsPlaying();
    }
    const PuzzleBoard<CubeObject>& Board() { return Controller().Board(); }
    std::vector<PieceState> Snapshot() {
        std::vector<PieceState> out;
        for (CubeObject* p : Board().allCubes) out.push_back({p->Type(), p->ShapeType(), p->Position});
        return out;
    }
    void Select(CubeObject* cube) { Bus().Fire(Signals::CubeSelectedSignal(engine::Ref<CubeObject>(cube))); }
    // The first piece of the board for which `pick` holds.
    CubeObject* Find(const std::function<bool(CubeObject&)>& pick) {
        for (CubeObject* p : Board().allCubes)
            if (pick(*p)) return p;
        return nullptr;
    }
    bool InList(CubeObject* cube) {
        const auto& list = Board().allCubes;
        return std::find(list.begin(), list.end(), cube) != list.end();
    }
    // Taps every free piece but one, lets their flights end, then taps the last one: the win comes at
    // the next flight's end while the last piece still flies.
    void TapAFreePiece() {
        CubeObject* p = Find([&](CubeObject& q) { return Board().IsFree(q); });
        ASSERT_NE(p, nullptr) << "the level clears without hints";
        Select(p);
    }
    void ClearAllButTheLastThenTapIt() {
        while (Board().allCubes.size() > 1) TapAFreePiece();
        engine.Advance(0.5);
        TapAFreePiece();
    }
    // The active button named `name` under `popup`; null when there is none.
    static engine::ui::Button* ButtonIn(engine::Component* popup, const std::string& name) {
        if (!popup) return nullptr;
        for (auto* b : popup->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
            if (b->GetGameObject()->GetName() == name) return b;
        return nullptr;
    }
    static glm::vec3 Offset(CubeObject& cube) {
        return cube.Motion ? cube.Motion->LocalPosition() : glm::vec3(0.0f);
    }
};

TEST_F(PuzzleTapRoad, AFreePieceLeavesAtOnceAndItsPathIsFreeWhileItFlies) {
    ASSERT_TRUE(PlayLevel(2));
    engine.Advance(1.0);  // the loading overlay fades out
    int* picks = Count<Sounds::Signals::PlaySoundSignal>();
    // A free piece that shows, and one blocked only by it.
    CubeObject* a = nullptr;
    CubeObject* b = nullptr;
    for (CubeObject* p : Board().allCubes) {
        if (!Board().IsFree(*p) || !engine::ui::VisiblePoint(*p->GetGameObject())) continue;
        b = Find([&](CubeObject& q) {
            const auto blockers = Board().Blockers(q);
            return &q != p && !blockers.empty() && std::all_of(blockers.begin(), blockers.end(), [&](Cell c) {
                return Board().objectsMatrix.At(c) == p;
            });
        });
        a = p;
        if (b) break;
    }
    ASSERT_NE(a, nullptr);
    const std::vector<Cell> cells = a->Position;
    const engine::Ref<CubeObject> flying(a);
    ASSERT_TRUE(Press(a));  // as the player taps it, where it shows
    EXPECT_EQ(*picks, 1);
    EXPECT_FALSE(InList(a));
    for (Cell c : cells) EXPECT_EQ(Board().objectsMatrix.At(c), nullptr);
    ASSERT_TRUE(flying) << "still flying";
    EXPECT_TRUE(flying->Killed());
    if (b) {
        Select(b);
        EXPECT_FALSE(InList(b)) << "the path is free while the first one flies";
        EXPECT_TRUE(flying);
    }
    const int tapped = b ? 2 : 1;
    engine.Advance(1.2);
    EXPECT_FALSE(flying);
    EXPECT_EQ(Controller().countKilledCubes, tapped);
    EXPECT_EQ(Controller().TopBar->stars, tapped);
}

TEST_F(PuzzleTapRoad, ABlockedPieceSlidesIntoTheGapOrShakesEveryCellAheadAtTenthSteps) {
    // The fixture has a piece of each case.
    ASSERT_TRUE(PlayFixture(kTapRoadShape, kTapRoadSeed));
    CubeObject* slider = Find([&](CubeObject& p) { return Board().Preview(p).outcome == TapOutcome::Slid; });
    // At least two blocked cells, because blocked[1] is read below.
    CubeObject* shaker = Find([&](CubeObject& p) {
        const auto what = Board().Preview(p);
        return what.outcome == TapOutcome::Shook && what.blockers.size() >= 2;
    });
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(shaker, nullptr);

    const auto slide = Board().Preview(*slider);
    EXPECT_GT(slide.slide, 0);
    // A copy, since the slide rewrites the position of the piece.
    const auto before = slider->Position;
    Select(slider);
    EXPECT_EQ(slide.cells, slider->Position);
    EXPECT_NE(slider->Position, before);
    for (Cell c : slider->Position) EXPECT_EQ(Board().objectsMatrix.At(c), slider);
    for (Cell c : before) {
        // A brick that slides by less than its length still holds part of its old place; only the
        // cells it gave up must be empty.
        if (std::find(slider->Position.begin(), slider->Position.end(), c) == slider->Position.end()) {
            EXPECT_EQ(Board().objectsMatrix.At(c), nullptr);
        }
    }

    // Adjacent: the tapped piece punches at once, each cell ahead after 0.1 s, 0.2 s, ...
    const auto ahead = Board().Blockers(*shaker);
    const auto cells = shaker->Position;
    std::vector<CubeObject*> blocked;
    // One entry for each cell, not for each piece: a brick lying along the line appears twice.
    for (Cell c : ahead) blocked.push_back(Board().objectsMatrix.At(c));
    Select(shaker);
    EXPECT_EQ(shaker->Position, cells);
    EXPECT_TRUE(shaker->IsPunching());
    engine.Advance(0.05);
    EXPECT_NE(Offset(*shaker), glm::vec3(0.0f));
    EXPECT_EQ(Offset(*blocked[0]), glm::vec3(0.0f)) << "not before 0.1 s";
    engine.Advance(0.1);  // 0.15 s
    // If one brick fills both cells, its shake due at 0.2 s replaces the one due at 0.1 s, so
    // nothing can be said of it at 0.15 s.
    if (blocked[1] != blocked[0]) {
        EXPECT_NE(Offset(*blocked[0]), glm::vec3(0.0f));
        EXPECT_EQ(Offset(*blocked[1]), glm::vec3(0.0f)) << "not before 0.2 s";
    }
    engine.Advance(0.1);  // 0.25 s
    // Asks for the running punch and not for an offset: this one was due at 0.2 s and has only
    // just begun.
    EXPECT_TRUE(blocked[1]->IsPunching());
    engine.Advance(1.0);
    for (CubeObject* p : blocked) EXPECT_EQ(Offset(*p), glm::vec3(0.0f)) << "punches end at rest";
}

// If only the line of the first cell were scanned, this brick would go past the nearest blocker.
TEST_F(PuzzleTapRoad, A2x1BrickScansBothItsLinesAndTheNearerBlockerOfEitherDecides) {
    ASSERT_TRUE(PlayFixture(kTapRoadShape, kTapRoadSeed));
    // The nearest blocker stands in the line of the brick's second cell only.
    CubeObject* brick = Find([&](CubeObject& p) {
        if (p.ShapeType() != CubeShapeType::CUBE_2x1) return false;
        const auto ahead = Board().Blockers(p);
        if (ahead.empty()) return false;
        const int axis = MoveRule::Axis(p.Type());
        Cell first = p.Position[0], second = p.Position[1];
        // Moves both cells of the brick along its axis to the depth of the nearest blocker. For a
        // FRONT brick on {1,1,3} and {2,1,3} with that blocker at {2,1,1}, they become {1,1,1} and
        // {2,1,1}.
        first[axis] = second[axis] = ahead[0][axis];
        // The cell in the first line must be empty, or both lines would be blocked at the same
        // depth and the second would not decide alone.
        return ahead[0] == second && !Board().objectsMatrix.At(first);
    });
    ASSERT_NE(brick, nullptr);
    const auto what = Board().Preview(*brick);
    Select(brick);
    EXPECT_TRUE(InList(brick)) << "blocked through its second line";
    EXPECT_EQ(what.cells, brick->Position);
}

// The same signal arms the hint and, sent again, cancels it. The count goes down when a piece is
// turned, not when the hint is armed.
TEST_F(PuzzleTapRoad, AReverseHintIsOnOffAndSpentOnceAndWithoutHintsAsksForAVideo) {
    ASSERT_TRUE(PlayLevel(3));
    auto& model = *Services::GameDataModel;
    model.SetHints(2);
    int* videos = Count<DataModel::Commands::AddHintByAds::AddHintByAdsSignal>();
    Bus().Fire<Signals::HintSignal>();
    EXPECT_TRUE(Controller().ReverseCube());
    for (CubeObject* p : Board().allCubes) EXPECT_TRUE(p->IsHintShaking());
    Bus().Fire<Signals::HintSignal>();
    EXPECT_FALSE(Controller().ReverseCube());
    EXPECT_EQ(model.hints, 2) << "a cancelled hint is not spent";
    for (CubeObject* p : Board().allCubes) EXPECT_FALSE(p->IsHintShaking());

    Bus().Fire<Signals::HintSignal>();
    // Any piece will do, free or blocked, because an armed hint turns it without looking at what
    // lies ahead.
    CubeObject* piece = Board().allCubes.front();
    const CubeDirectionType type = piece->Type();
    const auto cells = piece->Position;
    Select(piece);
    EXPECT_EQ(piece->Type(), CoreGame::Cube::Opposite(type));
    EXPECT_TRUE(InList(piece)) << "turned, not moved";
    EXPECT_EQ(model.hints, 1);
    EXPECT_FALSE(Controller().ReverseCube());
    for (CubeObject* p : Board().allCubes) EXPECT_FALSE(p->IsHintShaking());
    // The turn may swap the order of the cells but never which ones are held, so the grid must
    // still give this piece for each.
    for (Cell c : cells) EXPECT_EQ(Board().objectsMatrix.At(c), piece);

    model.SetHints(0);
    Bus().Fire<Signals::HintSignal>();
    EXPECT_EQ(*videos, 1);
    EXPECT_FALSE(Controller().ReverseCube());
}

TEST_F(PuzzleTapRoad, WithNoHintLeftTheHintButtonEarnsOneByTheStandInVideo) {
    ASSERT_TRUE(PlayLevel(3));
    // The time has to pass before the press, or there would be no video to show yet.
    engine.Advance(2.0);  // a rewarded video has loaded
    auto& model = *Services::GameDataModel;
    model.SetHints(0);
    Bus().Fire<Signals::HintSignal>();
    EXPECT_FALSE(Controller().ReverseCube());
    // Stops at the first hint paid or after 1200 frames, so a missing reward fails the check below
    // and does not hang.
    for (int i = 0; i < 60 * 20 && model.hints == 0; ++i) engine.Step(1);
    EXPECT_EQ(model.hints, 1) << "the video paid one hint";
    // The reward only raises the count; arming the hint takes a second press.
    Bus().Fire<Signals::HintSignal>();
    EXPECT_TRUE(Controller().ReverseCube());
}

TEST_F(PuzzleTapRoad, WhilePausedATapPlaysNoSoundAndMovesNothing) {
    ASSERT_TRUE(PlayLevel(2));
    CubeObject* free = Find([&](CubeObject& p) { return Board().IsFree(p); });
    ASSERT_NE(free, nullptr);
    // Counting starts once the level stands, so sounds of the set-up are not in it.
    int* sounds = Count<Sounds::Signals::PlaySoundSignal>();
    Bus().Fire(Signals::ChangePauseSignal(true));
    const auto before = Snapshot();
    Select(free);
    EXPECT_EQ(*sounds, 0);
    EXPECT_EQ(Snapshot(), before);
    Bus().Fire(Signals::ChangePauseSignal(false));
    // The same piece and signal as before: that it now leaves shows the pause alone had held it
    // back.
    Select(free);
    EXPECT_EQ(*sounds, 1);
    EXPECT_FALSE(InList(free));
}

// The time scale belongs to the engine and not to the scene, so a pause left on would freeze the
// next level.
TEST_F(PuzzleTapRoad, APauseEndsWithItsSceneSoTheNextSceneRunsInTime) {
    ASSERT_TRUE(PlayLevel(2));
    CubeObject* free = Find([&](CubeObject& p) { return Board().IsFree(p); });
    ASSERT_NE(free, nullptr);
    Select(free);  // a piece in flight, a popup over it, and the scene goes
    Bus().Fire(Signals::ChangePauseSignal(true));
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    // Loads the scene again in place of the old one and points the controller at the new one, so
    // the checks below speak of the new level.
    StartScene(ContentMeta(), 0);
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The clock gives whole seconds: 2.5 s reads as 2.
    engine.Advance(2.5);
    EXPECT_EQ(Controller().TopBar->AllTime(), 2) << "the level's clock runs";
    EXPECT_EQ(Controller().countKilledCubes, 0) << "the old flight reports nothing here";
}

TEST_F(PuzzleTapRoad, TheWinComesAtTheFirstKillThatFindsTheListEmptyEvenWhenTheLastPieceStillFlies) {
    ASSERT_TRUE(PlayLevel(3));
    std::vector<Statistics::LevelResult> finished;
    Bus().Subscribe<Statistics::Signals::StatisticsLevelFinishSignal>(
        &finished, std::function<void(const Statistics::Signals::StatisticsLevelFinishSignal*)>(
                       [&](const Statistics::Signals::StatisticsLevelFinishSignal* s) {
                           finished.push_back(s->result());
                       }));
    const int pieces = static_cast<int>(Board().allCubes.size());
    ASSERT_GE(pieces, 2);
    // Everything but one leaves now; the last one half a second later.
    while (Board().allCubes.size() > 1) TapAFreePiece();
    engine.Advance(0.5);
    EXPECT_FALSE(Controller().LevelWon());
    CubeObject* last = Board().allCubes.front();
    ASSERT_TRUE(Board().IsFree(*last));
    const engine::Ref<CubeObject> lastFlying(last);
    Select(last);
    EXPECT_FALSE(Controller().LevelWon()) << "only a kill ends the level";
    engine.Advance(0.6);  // the earlier flights have ended, the last one flies on
    EXPECT_TRUE(Controller().LevelWon());
    EXPECT_TRUE(lastFlying);
    EXPECT_EQ(finished, std::vector<Statistics::LevelResult>{Statistics::LevelResult::win});
    engine.Advance(1.0);
    EXPECT_FALSE(lastFlying);
    EXPECT_EQ(Controller().TopBar->stars, pieces) << "the late flight still adds its star";
    EXPECT_EQ(finished.size(), 1u) << "no second win";
    engine::ScopedLogCapture log;
    Bus().Fire<Signals::StartGameSignal>();
    // The victory popup counted level 3 as complete when it opened.
    EXPECT_TRUE(log.Contains("Start game! (request=FromNormalWin, bonusActive=False, level=4)"));
}

// A flight that lands after the win still counts towards the rank check: when it falls due, the rank popup
// opens over the victory; the ladder follows it, and closing the ladder brings the victory back, which then
// leads on to the next level.
TEST_F(PuzzleTapRoad, AFlightLandingAfterTheWinMayBringTheRankPopupOverTheVictory) {
    auto meta = std::make_shared<GameMeta>(*ContentMeta());
    meta->UnlockRatingLevel = 1;
    StartScene(meta, 0);
    Services::GameDataModel->JumpLevel(3);
    ASSERT_TRUE(WaitPlaying());
    // The rank check falls due on the last kill only, which lands after the win, past the gate's delay.
    const int pieces = static_cast<int>(Board().allCubes.size());
    meta->CubesForRatingUp = pieces;
    engine.Clock().AdvanceSeconds(Services::RemoteConfigService->GetIntValue("reached_rank_delay") + 1);
    ClearAllButTheLastThenTapIt();
    engine.Advance(0.6);
    ASSERT_TRUE(Controller().LevelWon());
    auto& popups = *Cube::Popups::PopupsManager::Instance;
    EXPECT_FALSE(popups.IsShowed<Cube::Popups::Rating::ReachedRankPopup>()) << "not before the last kill";
    engine.Advance(1.0);
    EXPECT_EQ(Controller().TopBar->stars, pieces) << "the last flight has landed";
    ASSERT_TRUE(popups.IsShowed<::Popups::VictoryPopup>());
    ASSERT_TRUE(popups.IsShowed<Cube::Popups::Rating::ReachedRankPopup>());
    auto* rank = dynamic_cast<Cube::Popups::Rating::ReachedRankPopup*>(popups.OpenWindows().back());
    ASSERT_NE(rank, nullptr) << "the rank popup is on top";

    engine.Advance(0.5);
    ASSERT_TRUE(Press(ButtonIn(rank, "ContinueButton")));
    engine.Advance(1.0);
    ASSERT_TRUE(popups.IsShowed<Cube::Popups::Rating::RatingPopup>());
    ASSERT_TRUE(Press(ButtonIn(popups.OpenWindows().back(), "ContinueButton")));
    engine.Advance(0.5);
    ASSERT_EQ(popups.OpenWindows().size(), 1u);
    auto* victory = dynamic_cast<::Popups::VictoryPopup*>(popups.OpenWindows().back());
    ASSERT_NE(victory, nullptr);
    EXPECT_TRUE(victory->GetGameObject()->ActiveInHierarchy()) << "the victory shows again";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "still paused under it";

    engine::ui::Button* next = nullptr;
    for (int i = 0; i < 600 && !next; ++i) {
        for (const auto& b : {victory->NextSecondButton, victory->NextButton})
            if (b && b->GetGameObject()->ActiveInHierarchy() && b->Interactable()) next = b.Get();
        if (!next) engine.Step(1);
    }
    ASSERT_NE(next, nullptr) << "the victory offers its Next";
    // Level 3 leads to the room scene, a later one to the next level: either way the victory leads on.
    int ledOn = 0;
    Bus().Subscribe<Signals::StartGameSignal>(&ledOn, std::function<void()>([&] { ++ledOn; }));
    Bus().Subscribe<Signals::ShowRoomSceneSignal>(&ledOn, std::function<void()>([&] { ++ledOn; }));
    ASSERT_TRUE(Press(next));
    for (int i = 0; i < 600 && ledOn == 0; ++i) engine.Step(1);
    EXPECT_EQ(ledOn, 1);
    Bus().Unsubscribe<Signals::StartGameSignal>(&ledOn);
    Bus().Unsubscribe<Signals::ShowRoomSceneSignal>(&ledOn);
}

// While the sticker box is open a flight's end finds the list empty but ends no level.
TEST_F(PuzzleTapRoad, NoWinWhileTheStickerBoxIsOpen) {
    ASSERT_TRUE(PlayLevel(3));
    const int pieces = static_cast<int>(Board().allCubes.size());
    ClearAllButTheLastThenTapIt();
    auto& popups = *Cube::Popups::PopupsManager::Instance;
    ASSERT_NE(popups.Show<Cube::Popups::StickersGettingPopup>(), nullptr);
    engine.Advance(2.0);
    EXPECT_TRUE(Board().allCubes.empty());
    EXPECT_EQ(Controller().TopBar->stars, pieces) << "every flight has landed";
    EXPECT_FALSE(Controller().LevelWon());
    EXPECT_FALSE(popups.IsShowed<::Popups::VictoryPopup>());
}

// Both ways to restart must give the same pieces in the same order; they differ in the result they
// report.
TEST_F(PuzzleTapRoad, ARestartRebuildsTheIdenticalLevelAndOldFlightsReportNothingToIt) {
    ASSERT_TRUE(PlayLevel(4));
    std::vector<Statistics::LevelResult> finished;
    Bus().Subscribe<Statistics::Signals::StatisticsLevelFinishSignal>(
        &finished, std::function<void(const Statistics::Signals::StatisticsLevelFinishSignal*)>(
                       [&](const Statistics::Signals::StatisticsLevelFinishSignal* s) {
                           finished.push_back(s->result());
                       }));
    const auto before = Snapshot();
    Bus().Fire<Signals::RestartGameSignal>();  // from the lose chain
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Snapshot(), before);
    CubeObject* free = Find([&](CubeObject& p) { return Board().IsFree(p); });
    ASSERT_NE(free, nullptr);
    // In the air when the second restart comes, so its landing would fall into the new level.
    Select(free);
    Bus().Fire<Signals::RestartGameFromMenuSignal>();
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Snapshot(), before);
    // Longer than a flight takes, so the old piece would have been counted by now if it still
    // reported.
    engine.Advance(1.5);
    EXPECT_EQ(Controller().countKilledCubes, 0);
    EXPECT_EQ(Controller().TopBar->stars, 0);
    EXPECT_FALSE(Controller().LevelWon());
    // The first restart counts as a lost level, the one from the menu as a restart, and the order
    // is checked too.
    EXPECT_EQ(finished, (std::vector<Statistics::LevelResult>{Statistics::LevelResult::lose,
                                                              Statistics::LevelResult::restart}));
}

}  // namespace
