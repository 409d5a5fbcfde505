// Bonus levels on the real puzzle scene, headless on the fake clock: which win leads to one, its sticker,
// the sticker's flight with its stages and its collect wait, the prize paid once on every path, and the
// normal level after it.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "engine/ui/Text.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Stickers/GameSession.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Loading/LoadingSignals.h"
#include "tests/game/Popups/PopupFlow.h"

namespace {

using Cube::GameController;
using Stage = GameController::StickerFlyStage;

// The time StepUntil counts for one engine.Step(1), and the unit of the tolerances in the timing
// tests below.
constexpr double Frame = 1.0 / 60.0;

// The sticker's 3D card: none (its icon is shown), the authored one, or one whose picture is missing.
enum class Card { None, Authored, PictureMissing };

// Start puts the scene on a normal level, WinNormalAndGoOn carries it into whatever follows, and
// ClearBoard then wins that without the bot. An ASSERT inside a helper ends the helper alone, so a
// test calling one has to look at HasFatalFailure() before it goes on.
class BonusLevelFlow : public testing_game::PopupScene {
  protected:
    // The authored game with small levels (the hand-made levels 1 and 5 kept) and small bonus shapes, every
    // sticker shown by a picture that is there (or, `pictures` false, by one that is not), and by `card`.
    static std::shared_ptr<GameMeta> SmallMeta(bool pictures = true, Card card = Card::None) {
        // The loops below rewrite levels and stickers in place, so they work on a copy of the
        // authored data.
        auto meta = std::make_shared<GameMeta>(*ContentMeta());
        // The index is zero-based: 0 and 4 are levels 1 and 5.
        for (std::size_t i = 0; i < meta->GameLevels.size(); ++i)
            if (i != 0 && i != 4) meta->GameLevels[i].LevelShapeName = "box_2x2x2.json";
        // Whichever entry CurrentSpecialLevelIdx selects, the bonus board is the same small one.
        for (auto& special : meta->SpecialGameLevels) special.LevelShapeName = "box_3x3x1.json";
        for (auto& album : meta->Stickers.Albums)
            for (auto& sticker : album.Stickers) {
                // With Card::Authored neither this branch nor the next runs, and the path from the
                // content stays.
                if (card == Card::None) sticker.PrefabPath.clear();
                // A path that is set but leads nowhere makes the load be tried and fail. kCardRows
                // expects one warning for that and none for an empty path.
                if (card == Card::PictureMissing)
                    sticker.PrefabPath = "Assets/Resources/StickerCards/" + album.ID + "/no_such.prefab";
                // Set whatever `card` says, so the fallback from a card to the icon has a picture
                // unless `pictures` is false.
                sticker.IconPath =
                    pictures ? "Assets/Resources/Hud/star.png" : "Assets/Resources/Hud/no_such.png";
            }
        return meta;
    }

    // The scene on `level`, with the stickers unlocked or not, playing.
    void Start(int level, bool unlocked = true, bool pictures = true,
               engine::SystemLanguage language = engine::SystemLanguage::English) {
        engine::ApplicationServices::Current()->Settings().language = language;
        // Reads the member `card`, so a test that wants a card sets it before calling Start.
        StartScene(SmallMeta(pictures, card), 0);
        auto& model = *Services::GameDataModel;
        // The model is changed between StartScene and WaitPlaying, so that the level which comes
        // up playing is the one asked for.
        model.JumpLevel(level);
        model.StickersUnlocked = unlocked;
        // No room visit falls due: every Next goes on in the puzzle.
        Services::RoomsDataModel->LastVisitLevel->SetValue(100000);
        ASSERT_TRUE(WaitPlaying());
    }

    // The level played by the bot (its taps through the real hit-testing) until it is won.
    void WinByBot() {
        Cube::AutoplayBot bot(engine.Backend());
        const Cube::AutoplayResult result = bot.PlayLevel();
        // On a loss the bot's own summary of the run goes into the failure message.
        ASSERT_TRUE(result.won) << Cube::AutoplayBot::Line(result);
    }
    // A normal win, then Next on the victory popup, then the next level playing.
    void WinNormalAndGoOn() {
        WinByBot();
        Cube::AutoplayBot bot(engine.Backend());
        std::string failure;
        ASSERT_TRUE(bot.NextLevel(false, nullptr, nullptr, &failure)) << failure;
        ASSERT_TRUE(WaitPlaying());
    }
    // Every free piece taken out as a tap on it would, until the board is empty (no camera needed).
    void ClearBoard() {
        // At most one piece goes per round, so the guard allows 2000 rounds. It ends the loop on a
        // board where no piece is free, and the assertion at the end then reports the pieces left.
        for (int guard = 0; guard < 2000 && !Controller().Board().allCubes.empty(); ++guard) {
            // Walks a copy, because taking a piece out can change allCubes under the loop. After
            // one piece the break leaves, and the next round copies the list afresh.
            for (auto* cube : std::vector(Controller().Board().allCubes))
                if (Controller().Board().IsFree(*cube)) {
                    // Fired straight on the bus, past the hit-testing, so it also works in the
                    // path row that has switched the main camera off.
                    Bus().Fire(
                        Cube::Signals::CubeSelectedSignal(engine::Ref<CoreGame::Cube::CubeObject>(cube)));
                    break;
                }
            engine.Step(1);
        }
        ASSERT_TRUE(Controller().Board().allCubes.empty());
    }
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more at the end, so one met by the last step still counts. A limit of 5.0 is about 300
    // steps.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += Frame) engine.Step(1);
        return done();
    }
    // Copies of the drawn sticker the player owns now.
    int Owned(const DataModel::StickersDataModel::StickerTempData& prize) const {
        const auto& album = Services::StickersDataModel->GetAlbum(prize.AlbumId);
        // An index past the album's end gives -1, which can't be mistaken for owning no copies.
        return prize.StickerIndex < static_cast<int>(album.size())
                   ? album[static_cast<std::size_t>(prize.StickerIndex)]
                   : -1;
    }
    // Counts log records that contain the text, not occurrences: a record holding it twice adds
    // one.
    static int Lines(engine::ScopedLogCapture& log, const std::string& text) {
        int n = 0;
        for (const auto& record : log.Sink().Records()) n += record.text.find(text) != std::string::npos;
        return n;
    }
    // A tap beside the sticker, on whatever is there.
    void TapAnywhere() {
        const glm::ivec2 screen = engine::Input::ScreenSize();
        // 15% in from the left edge at half height, away from the centre where the sticker waits.
        PressAnywhere({screen.x * 0.15f, screen.y * 0.5f});
    }

    // Must be set before Start, which builds the metadata from it.
    Card card = Card::None;
};

// --- Which win leads to a bonus level

struct DecisionRow {
    const char* name;
    // The level just won. The level number afterwards is this plus one, with or without a bonus
    // level between.
    int won;
    bool unlocked;
    engine::SystemLanguage language;
    bool bonus;
    bool caption;  // the bonus caption shows
};

// GoogleTest finds this overload by the argument's type and prints the row's name in place of its
// raw bytes.
void PrintTo(const DecisionRow& row, std::ostream* os) {
    *os << row.name;
}

// Two pairs isolate one condition each: the two level 5 rows differ in `unlocked` alone, and the
// two level 2 rows in the language alone, which takes away the caption but not the bonus level.
const DecisionRow kDecisionRows[] = {
    {"level 2 won, stickers unlocked", 2, true, engine::SystemLanguage::English, true, true},
    {"level 4 won: the next is level 5", 4, true, engine::SystemLanguage::English, false, false},
    {"level 5 won, unlocked", 5, true, engine::SystemLanguage::English, true, true},
    {"level 5 won, stickers locked", 5, false, engine::SystemLanguage::English, false, false},
    {"level 2 won on a German system: no caption", 2, true, engine::SystemLanguage::German, true, false},
};

class BonusDecision : public BonusLevelFlow, public ::testing::WithParamInterface<DecisionRow> {};

TEST_P(BonusDecision, TheNextLevelIsABonusLevelWithItsStickerOrANormalOne) {
    const DecisionRow& row = GetParam();
    Start(row.won, row.unlocked, true, row.language);
    // Read before the win, so the comparison further down shows that entering a bonus level leaves
    // the index as it was.
    const int special = Services::GameDataModel->CurrentSpecialLevelIdx;
    WinNormalAndGoOn();
    if (HasFatalFailure()) return;

    GameController& c = Controller();
    // The number moves on at the normal win. After winning level 2 the model says 3, the title
    // reads "Level 3" and BonusPlayedForLevel() is 2, although a bonus level may be on the board.
    EXPECT_EQ(Services::GameDataModel->level, row.won + 1);
    EXPECT_EQ(c.BonusActive(), row.bonus);
    EXPECT_EQ(c.CurrentLevel->GetText(), "Level " + std::to_string(row.won + 1)) << "a bonus level too";
    // The texts over the level's picture take its colour, the combo caption like the title.
    ASSERT_TRUE(c.ComboTitle);
    EXPECT_TRUE(c.ComboTitle->Color() == c.CurrentLevel->Color());
    if (row.bonus) {
        // On a bonus level the colour is looked up by the bonus background.
        EXPECT_TRUE(c.CurrentLevel->Color() ==
                    Services::GameMeta->TextColors.For(Services::GameMeta->BonusLevelBackground));
    }
    ASSERT_TRUE(c.AlbumButton);
    // Follows the unlocking alone: the button shows on bonus and normal levels alike. No row here
    // lands on level 1, which has its own test below.
    EXPECT_EQ(c.AlbumButton->ActiveSelf(), row.unlocked);
    ASSERT_TRUE(c.TopBar);
    EXPECT_EQ(c.TopBar->GetGameObject()->ActiveSelf(), !row.bonus) << "no top bar on a bonus level";
    EXPECT_EQ(c.BonusLevelText->ActiveSelf(), row.caption);
    if (row.bonus) {
        EXPECT_EQ(c.BonusPlayedForLevel(), row.won);
        ASSERT_EQ(c.SelectedStickers().size(), 1u);
        // Fatal, because the lines after it dereference the banner.
        ASSERT_NE(c.StickerBanner(), nullptr);
        // The 2D name is expected because `card` keeps its default here, which clears the prefab
        // paths.
        EXPECT_EQ(c.StickerBanner()->GetName(), "StickerBanner2D");
        EXPECT_EQ(c.StickerBanner()->GetTransform()->GetParent(), c.Container.Get())
            << "it turns with the shape";
        EXPECT_NEAR(glm::distance(c.StickerBanner()->GetTransform()->Position(), c.Figurine->Position()),
                    0.0f, 1e-3f);
        EXPECT_EQ(Services::GameDataModel->CurrentSpecialLevelIdx, special)
            << "advanced by the bonus win only";
    } else {
        EXPECT_EQ(c.StickerBanner(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Wins, BonusDecision, ::testing::ValuesIn(kDecisionRows));

TEST_F(BonusLevelFlow, TheAlbumButtonStaysHiddenOnLevelOneAndItsBadgeFollowsTheNewStickers) {
    Start(1, true);
    EXPECT_FALSE(Controller().AlbumButton->ActiveSelf()) << "level 1, even with the stickers unlocked";
    // Marked while level 1 is up, so the badge check after the jump shows that the new level's
    // set-up picks up a mark made earlier.
    Services::GameDataModel->GameSession->SetIsNewSticker(Services::GameMeta->Stickers.Albums[0].ID, 2);
    Services::GameDataModel->JumpLevel(3);
    // Starts level 3 in the running scene without a win or a victory popup.
    Bus().Fire<Cube::Signals::StartGameSignal>();
    ASSERT_TRUE(WaitPlaying());
    EXPECT_TRUE(Controller().AlbumButton->ActiveSelf());
    EXPECT_TRUE(Controller().AlbumButtonBadge->ActiveSelf());
}

TEST_F(BonusLevelFlow, ARestartOfABonusLevelBuildsTheSameSpecialLevelWithANewDraw) {
    Start(2);
    WinNormalAndGoOn();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Controller().BonusActive());
    const int special = Services::GameDataModel->CurrentSpecialLevelIdx;
    const std::size_t pieces = Controller().Board().allCubes.size();
    // A Ref turns false once its object is destroyed, which is what the check after the restart
    // relies on. A plain pointer would dangle there.
    engine::Ref<engine::GameObject> first(Controller().StickerBanner());
    ASSERT_TRUE(first);
    Bus().Fire<Cube::Signals::RestartGameFromMenuSignal>();
    ASSERT_TRUE(WaitPlaying());

    EXPECT_TRUE(Controller().BonusActive());
    EXPECT_EQ(Services::GameDataModel->CurrentSpecialLevelIdx, special);
    EXPECT_EQ(Controller().Board().allCubes.size(), pieces) << "the same shape";
    EXPECT_FALSE(first) << "the old sticker is gone";
    ASSERT_NE(Controller().StickerBanner(), nullptr) << "a new one is drawn and shown";
    // The new draw replaces the old one: two stickers here would mean the restart had added to the
    // selection.
    EXPECT_EQ(Controller().SelectedStickers().size(), 1u);
}

// --- The sticker shown: its 3D card, or its icon when the card cannot be made

struct CardRow {
    const char* name;
    Card card;
    const char* banner;
    // How many such warnings the step from the normal level into the bonus level may log.
    int warnings;  // "Failed to load sticker prefab"
};

void PrintTo(const CardRow& row, std::ostream* os) {
    *os << row.name;
}

const CardRow kCardRows[] = {
    {"the authored card", Card::Authored, "StickerBanner3D", 0},
    {"a card whose picture is missing: the icon", Card::PictureMissing, "StickerBanner2D", 1},
    {"no card: the icon, quietly", Card::None, "StickerBanner2D", 0},
};

class StickerCard : public BonusLevelFlow, public ::testing::WithParamInterface<CardRow> {};

TEST_P(StickerCard, TheBonusLevelShowsTheCardOrFallsBackToTheIcon) {
    const CardRow& row = GetParam();
    // Has to come before Start, which reads the member while building the metadata.
    card = row.card;
    Start(2);
    // Opened after Start, so lines logged while the scene came up are not counted.
    engine::ScopedLogCapture log;
    WinNormalAndGoOn();
    if (HasFatalFailure()) return;
    GameController& c = Controller();
    ASSERT_TRUE(c.BonusActive());
    ASSERT_NE(c.StickerBanner(), nullptr);
    EXPECT_EQ(c.StickerBanner()->GetName(), row.banner);
    EXPECT_EQ(c.StickerBanner()->GetTransform()->GetParent(), c.Container.Get());
    EXPECT_NEAR(glm::distance(c.StickerBanner()->GetTransform()->Position(), c.Figurine->Position()), 0.0f,
                1e-3f);
    EXPECT_EQ(Lines(log, "[GC] Failed to load sticker prefab: "), row.warnings);
    // Zero in all rows, since the icon's picture exists in each of them, including the one that
    // falls back to it.
    EXPECT_EQ(Lines(log, "[GC] Failed to load sticker sprite: "), 0);
}

INSTANTIATE_TEST_SUITE_P(Cards, StickerCard, ::testing::ValuesIn(kCardRows));

// Where this frame's draw order puts the renderers of `banner` for the main camera.
enum class Drawn { Nowhere, WithTheScene, AboveTheUI, Both };

// Collects and sorts a frame as the renderer's input, then looks in the main camera's four draw
// lists for renderers under the banner. Nothing is drawn, so this works headless.
Drawn DrawnAs(const engine::GameObject& banner) {
    engine::RenderFrame frame;
    engine::CollectRenderFrame(frame);
    for (const engine::CameraDraw& camera : frame.cameras) {
        if (camera.camera != engine::Camera::Main()) continue;
        const engine::CameraDrawOrder order = engine::SortForCamera(frame, camera);
        // Items are indices into frame.items. Each one whose renderer sits under the banner's
        // transform adds one.
        auto mine = [&](const std::vector<std::uint32_t>& list) {
            int n = 0;
            for (const std::uint32_t i : list)
                n += frame.items[i].renderer->GetTransform()->IsChildOf(banner.GetTransform());
            return n;
        };
        const int scene = mine(order.opaque) + mine(order.transparent);
        const int above = mine(order.aboveUIOpaque) + mine(order.aboveUITransparent);
        // Kept apart from the two plain answers, so a card with just some of its renderers moved
        // above the UI fails either expectation.
        if (scene > 0 && above > 0) return Drawn::Both;
        if (scene > 0) return Drawn::WithTheScene;
        if (above > 0) return Drawn::AboveTheUI;
    }
    // Reached when the main camera has no entry in the frame or none of its lists holds the
    // banner.
    return Drawn::Nowhere;
}

TEST_F(BonusLevelFlow, TheCardIsDrawnWithTheSceneWhileTheLevelPlaysAndAboveTheUiFromTheFlightsStart) {
    card = Card::Authored;
    Start(2);
    WinNormalAndGoOn();
    if (HasFatalFailure()) return;
    // Held as a Ref across the whole flight, so it can be tested before each use and be seen to go
    // false once the sticker is gone.
    engine::Ref<engine::GameObject> banner(Controller().StickerBanner());
    ASSERT_TRUE(banner);
    ASSERT_EQ(banner->GetName(), "StickerBanner3D");
    EXPECT_EQ(DrawnAs(*banner), Drawn::WithTheScene) << "hidden by the pieces in front of it";

    ClearBoard();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([&] { return Controller().FlyStage() == Stage::ToCenter; }, 5.0));
    ASSERT_TRUE(banner);
    EXPECT_EQ(DrawnAs(*banner), Drawn::AboveTheUI) << "it flies over the heads-up display";
    // The limit covers the rest of the way to the centre and its bounce, about 0.99 s, plus the
    // 3.0 s collect wait that runs out without input.
    ASSERT_TRUE(StepUntil([&] { return Controller().FlyStage() == Stage::ToAlbum; }, 6.0));
    ASSERT_TRUE(banner);
    EXPECT_EQ(DrawnAs(*banner), Drawn::AboveTheUI) << "into the album button";

    // The next bonus level's card stands among its pieces again.
    ASSERT_TRUE(StepUntil([&] { return !Controller().BonusActive() && Controller().IsPlaying(); }, 5.0));
    ASSERT_TRUE(WaitPlaying());
    EXPECT_FALSE(banner);
    // This wins level 3, the normal level after the first bonus level. The next is 4, and a second
    // bonus level comes first.
    WinNormalAndGoOn();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Controller().BonusActive());
    ASSERT_NE(Controller().StickerBanner(), nullptr);
    EXPECT_EQ(DrawnAs(*Controller().StickerBanner()), Drawn::WithTheScene);
}

// --- The flight, the prize paid once, the next level

enum class Act { None, AlbumAtCenter, AlbumWhileWaiting, AlbumToAlbum, AlbumAtArrival, Restart, Home };

struct PathRow {
    const char* name;
    Act act;
    bool pictures;  // false: the sticker has no picture to show
    bool camera;
    // Zero for the restart and Home rows, which leave the flight by other signals.
    int startGames;  // StartGameSignal fires after the win
    // The default lets the rows that show the icon leave this out.
    Card card = Card::None;
};

void PrintTo(const PathRow& row, std::ostream* os) {
    *os << row.name;
}

// The rows differ in when and how the flight is cut short, or whether there is one at all. They
// share one set of final checks, apart from Home, where no puzzle is left to inspect.
const PathRow kPathRows[] = {
    {"arrival after the wait runs out", Act::None, true, true, 1},
    {"album opened on the way to the centre", Act::AlbumAtCenter, true, true, 1},
    {"album opened during the collect wait", Act::AlbumWhileWaiting, true, true, 1},
    {"the 3D card: arrival after the wait runs out", Act::None, true, true, 1, Card::Authored},
    {"the 3D card: album opened during the collect wait", Act::AlbumWhileWaiting, true, true, 1,
     Card::Authored},
    {"album opened on the way to the album", Act::AlbumToAlbum, true, true, 1},
    {"album opened during the album button's bounce, after the pay", Act::AlbumAtArrival, true, true, 1},
    {"no picture: paid at the win", Act::None, false, true, 1},
    {"no camera: paid at the win", Act::None, true, false, 1},
    {"a restart mid-flight stops it", Act::Restart, true, true, 0},
    {"Home mid-flight: the scene goes", Act::Home, true, true, 0},
};

class StickerPaths : public BonusLevelFlow, public ::testing::WithParamInterface<PathRow> {};

TEST_P(StickerPaths, TheStickerIsPaidOnceAndOneNormalLevelFollows) {
    const PathRow& row = GetParam();
    card = row.card;
    Start(2, true, row.pictures);
    WinNormalAndGoOn();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Controller().BonusActive());
    ASSERT_EQ(Controller().SelectedStickers().size(), 1u);
    // A copy, because the controller's selection may be gone when the album is read again after
    // the flight.
    const auto prize = Controller().SelectedStickers().front();
    // The count before the win: the drawn sticker may already be owned, so the test looks for one
    // more copy, not for exactly one.
    const int owned = Owned(prize);
    const int special = Services::GameDataModel->CurrentSpecialLevelIdx;
    EXPECT_EQ(Controller().StickerBanner() != nullptr, row.pictures);
    engine::ScopedLogCapture log;
    // Counting begins once the bonus level is up, so the signals that led to it are left out. The
    // pointers are read again after the wait.
    int* starts = Count<Cube::Signals::StartGameSignal>();
    int* setUps = Count<Cube::Signals::StartLoadingSignal>();
    // Switched off before the board is cleared, so that the win itself finds no camera for the
    // flight.
    if (!row.camera) engine::Camera::Main()->SetEnabled(false);

    ClearBoard();
    if (HasFatalFailure()) return;
    // Either condition will do, because a path that pays at the win may already have left the
    // bonus level.
    ASSERT_TRUE(StepUntil([&] { return Controller().LevelWon() || !Controller().BonusActive(); }, 5.0));
    // The index moves at the win, before any stage of the flight has been cut short.
    EXPECT_EQ(Services::GameDataModel->CurrentSpecialLevelIdx, special + 1);
    auto pressAlbum = [&] { Tap(Controller().AlbumButton->GetComponent<engine::ui::Button>()); };
    switch (row.act) {
        case Act::AlbumAtCenter:
            // No stepping first: the flight must already be under way when the win is seen.
            ASSERT_EQ(Controller().FlyStage(), Stage::ToCenter);
            // Lands inside the first move, which takes 0.75 s.
            engine.Advance(0.3);
            pressAlbum();
            break;
        case Act::AlbumWhileWaiting:
            ASSERT_TRUE(StepUntil([&] { return Controller().FlyStage() == Stage::WaitingForCollect; }, 3.0));
            pressAlbum();
            break;
        case Act::AlbumToAlbum:
            ASSERT_TRUE(StepUntil([&] { return Controller().FlyStage() == Stage::ToAlbum; }, 6.0));
            // Lands inside the 1.0 s flight to the album.
            engine.Advance(0.3);
            pressAlbum();
            break;
        case Act::AlbumAtArrival:
            // Animation still in progress but banner gone is the short span after arrival, while
            // the button bounces for 0.4 s. A press there must not pay a second time.
            ASSERT_TRUE(StepUntil(
                [&] { return Controller().StickerAnimationInProgress() && !Controller().StickerBanner(); },
                8.0));
            pressAlbum();
            break;
        case Act::Restart:
            ASSERT_TRUE(StepUntil([&] { return Controller().FlyStage() == Stage::WaitingForCollect; }, 3.0));
            // The bonus level is already won here, so the restart goes on to normal level 3. In
            // the test above, a restart during play builds the bonus level again.
            Bus().Fire<Cube::Signals::RestartGameFromMenuSignal>();
            break;
        case Act::Home:
            ASSERT_TRUE(StepUntil([&] { return Controller().FlyStage() == Stage::WaitingForCollect; }, 3.0));
            // Registered just before the signal that leaves the puzzle, so there is a rooms scene
            // to go to. It holds the overlays and nothing else.
            engine.Scenes().RegisterScene("SceneRooms",
                                          [](engine::Scene& scene) { game::BuildSceneOverlays(scene); });
            Bus().Fire<Cube::Signals::ShowRoomSceneSignal>();
            break;
        case Act::None:
            break;
    }
    // The longest path needs about 0.99 + 3.0 + 1.0 + 0.4 = 5.39 s, which leaves time for a second
    // payment or a second next level to show up.
    engine.Advance(8.0);  // far past every stage's end

    EXPECT_EQ(Owned(prize), owned + 1);
    // Checked beside the album count, so the payment is seen to run once as well as to add one
    // copy.
    EXPECT_EQ(Lines(log, "[GC] Sticker prize applied to album"), 1);
    EXPECT_EQ(*starts, row.startGames);
    // The controller went with its scene, so the checks below would have nothing to read.
    if (row.act == Act::Home) {
        EXPECT_FALSE(controller) << "the rooms have no puzzle";
        return;
    }
    // Holds for the restart row too, where StartGameSignal is not fired but one level is still set
    // up.
    EXPECT_EQ(*setUps, 1) << "one next level";
    ASSERT_TRUE(Controller().IsPlaying());
    EXPECT_FALSE(Controller().BonusActive());
    EXPECT_EQ(Services::GameDataModel->level, 3) << "the level the bonus level stood for, now for real";
    EXPECT_FALSE(Controller().StickerAnimationInProgress());
    EXPECT_EQ(Controller().FlyStage(), Stage::None);
    EXPECT_EQ(Controller().StickerBanner(), nullptr);
    EXPECT_FALSE(Controller().StickerCollectOverlay->ActiveSelf());
    EXPECT_TRUE(Controller().AlbumButtonBadge->ActiveSelf()) << "a new sticker or an unseen duplicate";
    EXPECT_TRUE(Controller().TopBar->GetGameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Paths, StickerPaths, ::testing::ValuesIn(kPathRows));

TEST_F(BonusLevelFlow, TheFlightTakesItsStagesInTurnWithTheDefaultTimes) {
    Start(2);
    WinNormalAndGoOn();
    if (HasFatalFailure()) return;
    std::vector<std::pair<Stage, double>> stages;
    ClearBoard();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([&] { return Controller().StickerAnimationInProgress(); }, 5.0));
    const double begin = engine::Time::UnscaledTime();
    // Taken before the button bounces, as the base for both the peak and the settled scale.
    const glm::vec3 albumScale = Controller().AlbumButton->GetTransform()->LocalScale();
    float largestAlbumScale = 0.0f;
    engine::Ref<engine::GameObject> banner(Controller().StickerBanner());
    // Empty until sampled, so a stage that never showed the banner fails the assertions below
    // instead of comparing zeros.
    std::optional<glm::vec3> centre, last;
    for (double t = 0; t < 8.0 && Controller().StickerAnimationInProgress(); t += Frame) {
        // Adds an entry when the stage changes, so a size of three also proves that no stage was
        // entered twice.
        if (stages.empty() || stages.back().first != Controller().FlyStage())
            stages.emplace_back(Controller().FlyStage(), engine::Time::UnscaledTime() - begin);
        // Keeps the first sample of the wait, whereas the ToAlbum sample below is overwritten each
        // frame and ends as the last position before the banner goes.
        if (Controller().FlyStage() == Stage::WaitingForCollect && banner && !centre)
            centre = engine::Camera::Main()->WorldToScreenPoint(banner->GetTransform()->Position());
        if (Controller().FlyStage() == Stage::ToAlbum && banner)
            last = engine::Camera::Main()->WorldToScreenPoint(banner->GetTransform()->Position());
        largestAlbumScale =
            std::max(largestAlbumScale, Controller().AlbumButton->GetTransform()->LocalScale().x);
        engine.Step(1);
    }
    const double end = engine::Time::UnscaledTime() - begin;

    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].first, Stage::ToCenter);
    EXPECT_EQ(stages[1].first, Stage::WaitingForCollect);
    // The times are sampled once a frame, so the tolerances are given in frames: three of them are
    // 0.05 s around 0.99 s.
    EXPECT_NEAR(stages[1].second, 0.75 + 0.24, 3 * Frame) << "the move and the three legs of the bounce";
    EXPECT_EQ(stages[2].first, Stage::ToAlbum);
    EXPECT_NEAR(stages[2].second - stages[1].second, 3.0, 2 * Frame) << "no input: the wait runs out";
    EXPECT_NEAR(end - stages[2].second, 1.0 + 0.4, 4 * Frame) << "the flight into the album, its bounce";
    ASSERT_TRUE(centre);
    const glm::ivec2 screen = engine::Input::ScreenSize();
    EXPECT_NEAR(centre->x, screen.x / 2.0f, 1.0f);
    EXPECT_NEAR(centre->y, screen.y / 2.0f + 120.0f, 1.0f);
    const auto album = engine::ui::ScreenPoint(*Controller().AlbumButton->GetComponent<engine::ui::Button>());
    // Both are optionals and are dereferenced next.
    ASSERT_TRUE(last && album);
    EXPECT_NEAR(last->x, album->x, 1.0f) << "the sticker ends in the album button";
    EXPECT_NEAR(last->y, album->y, 1.0f);
    EXPECT_NEAR(last->z, 5.0f, 0.01f) << "close to the camera, under the button";
    EXPECT_GT(largestAlbumScale, albumScale.x * 1.1f) << "the album button bounced";
    EXPECT_NEAR(Controller().AlbumButton->GetTransform()->LocalScale().x, albumScale.x, 1e-4f)
        << "and settled";
}

// --- The collect wait: its minimum, its limit, taps and the button

enum class WaitInput { None, TapAnywhere, Button };

struct WaitRow {
    const char* name;
    WaitInput input;
    // Not used by the row without input.
    double at;  // seconds into the wait
    bool tapAnywhere;
    double ends;  // seconds into the wait
};

void PrintTo(const WaitRow& row, std::ostream* os) {
    *os << row.name;
}

// The rows imply a minimum of 0.25 s and a limit of 3.0 s. A tap at 0.2 s is dropped and the wait
// runs to 3.0, while the button pressed at 0.1 s is remembered and ends it at 0.25.
const WaitRow kWaitRows[] = {
    {"no input: the limit", WaitInput::None, 0.0, true, 3.0},
    {"a tap before the minimum does nothing", WaitInput::TapAnywhere, 0.2, true, 3.0},
    {"a tap after the minimum ends it at once", WaitInput::TapAnywhere, 0.3, true, 0.3},
    {"the button before the minimum ends it at the minimum", WaitInput::Button, 0.1, true, 0.25},
    {"the button after the minimum ends it at once", WaitInput::Button, 1.0, true, 1.0},
    {"taps ignored when tap-anywhere is off", WaitInput::TapAnywhere, 0.3, false, 3.0},
};

class CollectWait : public BonusLevelFlow, public ::testing::WithParamInterface<WaitRow> {};

TEST_P(CollectWait, EndsWhenItsRuleSays) {
    const WaitRow& row = GetParam();
    Start(2);
    WinNormalAndGoOn();
    if (HasFatalFailure()) return;
    // Set before the win, so the value is in place when the wait begins.
    Controller().AllowTapAnywhere = row.tapAnywhere;
    ClearBoard();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([&] { return Controller().FlyStage() == Stage::WaitingForCollect; }, 5.0));
    EXPECT_TRUE(Controller().StickerCollectOverlay->ActiveSelf());
    const double begin = engine::Time::UnscaledTime();
    // Starting as done means the row without input never presses anything.
    bool done = row.input == WaitInput::None;
    // The 5.0 s cap lies above the 3.0 s limit, so a wait that never ends fails the stage check
    // instead of hanging the test.
    while (Controller().FlyStage() == Stage::WaitingForCollect &&
           engine::Time::UnscaledTime() - begin < 5.0) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise push
        // a press at 0.3 s, frame 18, one frame later.
        if (!done && engine::Time::UnscaledTime() - begin >= row.at - 1e-6) {
            done = true;
            if (row.input == WaitInput::Button)
                Tap(Controller().StickerCollectButton.Get());
            else
                TapAnywhere();
            // Going round without another step tests the stage right after the press, so no extra
            // frame is added to the measured end.
            continue;  // the press's frames have run
        }
        engine.Step(1);
    }
    EXPECT_EQ(Controller().FlyStage(), Stage::ToAlbum);
    // 2.5 frames are about 0.042 s, less than the 0.05 s between the button row's press at 0.1 s
    // plus its wait and an end at 0.3 s.
    EXPECT_NEAR(engine::Time::UnscaledTime() - begin, row.ends, 2.5 * Frame);
    EXPECT_FALSE(Controller().StickerCollectOverlay->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Inputs, CollectWait, ::testing::ValuesIn(kWaitRows));

// --- The effects' lifetime

struct VfxRow {
    const char* name;
    std::vector<std::array<float, 3>> systems;  // start delay, duration, start lifetime
    float seconds;
};

TEST_F(BonusLevelFlow, AnEffectLivesAsLongAsItsLongestParticleSystem) {
    // This test needs the engine but no puzzle scene, so it boots directly instead of calling
    // Start.
    Boot();
    // The expected values are delay + duration + lifetime + 0.3, the largest system counting: 0.2
    // + 1.0 + 0.5 + 0.3 = 2.0, and 1.0 + 2.0 + 1.0 + 0.3 = 4.3 over the other's 1.3. The tiny
    // system would give 0.35 and is raised to 0.5, and no system gives 5.0.
    const VfxRow rows[] = {
        {"no particle system", {}, 5.0f},
        {"one system", {{0.2f, 1.0f, 0.5f}}, 2.0f},
        {"the longest of two", {{0.0f, 0.5f, 0.5f}, {1.0f, 2.0f, 1.0f}}, 4.3f},
        {"tiny values: at least half a second", {{0.0f, 0.05f, 0.0f}}, 0.5f},
    };
    for (const VfxRow& row : rows) {
        engine::GameObject* root = engine::GameObject::Create("Vfx");
        for (const auto& [delay, duration, lifetime] : row.systems) {
            // The systems sit on children and the root has none, so the search has to go down the
            // hierarchy.
            engine::GameObject* child = engine::GameObject::Create("System", root->GetTransform());
            child->SetActive(false);  // inactive children count too
            auto& main = child->AddComponent<engine::ParticleSystem>()->Main();
            // The delay is a range from zero, and the expected sums use its upper end, so an
            // effect with the longest delay is not cut off.
            main.startDelay = engine::MinMaxValue::Range(0.0f, delay);
            main.duration = duration;
            main.startLifetime = engine::MinMaxValue::Constant(lifetime);
        }
        EXPECT_NEAR(GameController::GetVfxLifetimeSeconds(root), row.seconds, 1e-4f) << row.name;
    }
    // A null root gets the same 5 seconds as a root without particle systems.
    EXPECT_EQ(GameController::GetVfxLifetimeSeconds(nullptr), 5.0f);
}

}  // namespace
