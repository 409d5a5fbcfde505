#include "autoplay/AutoplayBot.h"
#include "autoplay/BotRooms.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "autoplay/BotStickers.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTap.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/RoomSceneController.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/RateUs/RateUsPopup.h"
#include "game/Popups/Rating/RatingPopup.h"
#include "game/Popups/Rating/RatingUnlockedPopup.h"
#include "game/Popups/Rating/ReachedRankPopup.h"
#include "game/Popups/Rating/SelfRatingListItem.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "game/Popups/Victory/VictoryRules.h"

namespace Cube {

namespace {

using CoreGame::Cube::CubeObject;

// Whether the piece's way would be clear once the armed reverse hint has turned it.
bool FreeWhenReversed(const PuzzleBoard<CubeObject>& board, const CubeObject& cube) {
    // The test uses the type and cells the piece would have after the turn, not its present ones.
    // A preview with another outcome counts as not free.
    const MoveRule::TapPreview turned = board.Preview(cube);
    return turned.outcome == TapOutcome::Reversed &&
           MoveRule::IsFree(board.objectsMatrix, cube.ShapeType(), turned.type, turned.cells);
}

std::optional<glm::vec2> VisiblePoint(const CubeObject& cube) {
    return engine::ui::VisiblePoint(*cube.GetGameObject());
}

}  // namespace

AutoplayBot::AutoplayBot(engine::HeadlessBackend& backend) : backend(backend) {}

// Looked up on each call rather than kept, because the frames in between can replace the scene's
// controller. Null when there is no current scene or it holds no controller.
GameController* AutoplayBot::Controller() const {
    auto* scenes = engine::SceneManager::Current();
    return scenes ? scenes->FindObjectOfType<GameController>() : nullptr;
}

void AutoplayBot::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        backend.StepFrames(1);
        frameMs.Add(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

// Tests the condition before the deadline, so one that already holds costs no frame and one that
// comes true in the last frame still counts. A condition that is always false turns this into a
// plain pause: 0.5 seconds is about 30 frames at 60 Hz.
bool AutoplayBot::WaitFor(const std::function<bool()>& ready, double seconds) {
    const double end = engine::Time::UnscaledTime() + seconds;
    while (!ready()) {
        if (engine::Time::UnscaledTime() >= end) return false;
        Frames(1);
    }
    return true;
}

// Like WaitFor, but for conditions on the controller: frames without a controller count as not
// ready. The test after the loop catches a condition met by the last frame.
bool AutoplayBot::WaitUntil(bool (*ready)(const GameController&), double seconds) {
    const double end = engine::Time::UnscaledTime() + seconds;
    while (engine::Time::UnscaledTime() < end) {
        if (GameController* c = Controller(); c && ready(*c)) return true;
        Frames(1);
    }
    GameController* c = Controller();
    return c && ready(*c);
}

bool AutoplayBot::Press(engine::ui::Button* button) {
    if (!button) return false;
    bool clicked = false;
    engine::Ref<engine::ui::Button> keep(button);
    const auto id = button->OnClick().AddListener([&clicked] { clicked = true; });
    press.Press(button);
    // The listener goes with the tap; a button destroyed meanwhile took it along.
    if (keep) keep->OnClick().RemoveListener(id);
    return clicked;
}

bool AutoplayBot::Tap(const CubeObject& piece) {
    lastPieceTap = engine::Time::UnscaledTime();
    return press.Press(piece.GetGameObject());
}

const std::string& AutoplayBot::Refused() const {
    return press.Refused().empty() ? tutorial.Refused() : press.Refused();
}

// No open popup counts as success, so PlayLevel can call this before each level. False means that
// a tap did not reach its button.
bool AutoplayBot::AnswerRateUs() {
    auto* popups = Popups::PopupsManager::Instance.Get();
    Popups::RateUs::RateUsPopup* rateUs = nullptr;
    for (Popups::Popup* open : popups ? popups->OpenWindows() : std::vector<Popups::Popup*>{})
        if ((rateUs = dynamic_cast<Popups::RateUs::RateUsPopup*>(open))) break;
    if (!rateUs) return true;
    engine::Ref<Popups::RateUs::RateUsPopup> popup(rateUs);
    // Searches anew for each press, because the tap before it may have changed or closed the
    // popup. Once the popup is gone it yields null, which Press turns into false.
    auto named = [&popup](const char* name) -> engine::ui::Button* {
        if (!popup) return nullptr;
        for (auto* b : popup->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
            if (b->GetGameObject()->GetName() == name) return b;
        return nullptr;
    };
    // At level 4 the popup is closed without a rating; at other levels the bot picks a star and
    // then confirms.
    if (Services::GameDataModel && Services::GameDataModel->level == 4) return Press(named("CloseButton"));
    if (!Press(named("Star4"))) return false;
    return Press(named("RateButton"));
}

bool AutoplayBot::PressHint() {
    auto* scenes = engine::SceneManager::Current();
    auto* hint = scenes ? scenes->FindObjectOfType<Quillo::HintButton>() : nullptr;
    return hint && Press(hint->GetComponent<engine::ui::Button>());
}

AutoplayResult AutoplayBot::PlayLevel() {
    AutoplayResult result;
    // The level it is on, also when it never stands.
    if (Services::GameDataModel) result.level = Services::GameDataModel->level;
    if (!WaitUntil([](const GameController& c) { return c.IsPlaying(); }, 60.0)) {
        result.failure = "the level did not stand";
        return result;
    }
    // The loading overlay fades out before anything under it can be tapped.
    Frames(static_cast<int>(1.0 / backend.FrameDuration()));
    if (!AnswerRateUs()) {
        result.failure = "the rate-us popup could not be answered";
        return result;
    }
    GameController* controller = Controller();
    auto& model = *Services::GameDataModel;
    result.level = model.level;
    result.coinsAtStart = model.GetCoins();
    result.pieces = static_cast<int>(controller->Board().allCubes.size());
    result.bonus = controller->BonusActive();
    const double start = engine::Time::UnscaledTime();
    const int hintsBefore = model.hints;
    int earned = 0;
    int turns = 0;
    const int tapLimit = result.pieces * maxTapsPerPiece + 50;
    // On every hintEvery-th level the first move is a reverse hint, as if the bot were stuck.
    // A hint button the lessons keep locked is left alone, as a player would.
    auto* hintButton = engine::SceneManager::Current()->FindObjectOfType<Quillo::HintButton>();
    bool hintWanted = hintEvery > 0 && result.level % hintEvery == 0 && hintButton && !hintButton->IsLocked();

    // A bonus level is over once its flight has begun; one whose sticker is paid at once is on to the next
    // level before a frame passes.
    auto won = [&result](const GameController& c) {
        return c.LevelWon() || (result.bonus && !c.BonusActive());
    };
    while ((controller = Controller()) && !won(*controller)) {
        if (!Refused().empty()) {
            result.failure = Refused();
            break;
        }
        if (HandleRatingPopups(result)) continue;
        if (std::string step = tutorial.Follow(); !step.empty()) {
            result.lessons.push_back(std::move(step));
            continue;
        }
        const auto& board = controller->Board();
        if (board.allCubes.empty()) {
            // Every piece is on its way out; the win comes with a flight's end, unless a rating popup
            // has paused the flights.
            WaitFor([&] { return !(controller = Controller()) || won(*controller); }, 5.0);
            if (HandleRatingPopups(result)) continue;
            break;
        }
        if (result.taps > tapLimit) {
            result.failure = "more than " + std::to_string(tapLimit) + " taps";
            break;
        }
        // A quick player's pace: the next piece a moment after the last, looking again once it has passed.
        if (const double wait = lastPieceTap + tapInterval - engine::Time::UnscaledTime(); wait > 0.0) {
            WaitFor([] { return false; }, wait);
            continue;
        }
        const std::vector<CubeObject*> pieces = board.allCubes;
        if (!controller->ReverseCube()) {
            bool anyFree = false;
            CubeObject* shown = nullptr;
            for (CubeObject* p : pieces) {
                if (!board.IsFree(*p)) continue;
                anyFree = true;
                if (VisiblePoint(*p)) {
                    shown = p;
                    break;
                }
            }
            if (shown && !hintWanted) {
                if (!Tap(*shown)) {
                    result.failure = Refused();
                    break;
                }
                ++result.taps;
                turns = 0;
                continue;
            }
            if (anyFree && turns < 8 && !hintWanted) {
                // The clear pieces are hidden: turn the shape a quarter, about y, then about x.
                engine::Transform* shape =
                    controller->Container ? controller->Container->GetParent() : nullptr;
                if (shape) {
                    const glm::vec3 axis = turns < 4 ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
                    shape->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), axis) *
                                            shape->LocalRotation());
                }
                ++turns;
                Frames(1);
                continue;
            }
            // Stuck: arm a reverse hint, earning one by video when none is left. A video that is not
            // ready yet fails at once; the player tries again a little later.
            if (model.hints <= 0) {
                for (int attempt = 0; attempt < 5 && model.hints <= 0; ++attempt) {
                    // A flight still landing can bring the rank popup over the hint button.
                    HandleRatingPopups(result);
                    if (!PressHint()) break;
                    const double until = engine::Time::UnscaledTime() + 8.0;
                    while (model.hints <= 0 && engine::Time::UnscaledTime() < until) Frames(1);
                }
                if (model.hints <= 0) {
                    result.failure = "stuck with no hint, and the video paid none";
                    break;
                }
                earned += model.hints;
            }
            HandleRatingPopups(result);
            if (!PressHint()) {
                result.failure = "the hint button could not be pressed";
                break;
            }
            if (!(controller = Controller()) || !controller->ReverseCube()) {
                result.failure = "the hint did not arm";
                break;
            }
            hintWanted = false;
        }
        // Reverse-hint mode: turn a piece that is then free, else any piece that shows.
        CubeObject* shown = nullptr;
        for (CubeObject* p : pieces)
            if (FreeWhenReversed(board, *p) && VisiblePoint(*p)) {
                shown = p;
                break;
            }
        if (!shown)
            for (CubeObject* p : pieces)
                if (VisiblePoint(*p)) {
                    shown = p;
                    break;
                }
        if (!shown) {
            result.failure = "no piece shows on the screen";
            break;
        }
        if (!Tap(*shown)) {
            result.failure = Refused();
            break;
        }
        ++result.taps;
    }
    controller = Controller();
    result.won = controller && won(*controller);
    result.hints = hintsBefore + earned - model.hints;
    result.seconds = engine::Time::UnscaledTime() - start;
    if (result.won && !result.bonus) {
        // Pieces still flying at the win land after it and can bring the rank popup over the victory;
        // it is answered before the victory's buttons.
        WaitFor([] { return false; }, 1.5);
        HandleRatingPopups(result);
    }
    // A refused press is the reason, whatever the bot said after it.
    if (!result.won && !Refused().empty()) result.failure = Refused();
    if (!result.won && result.failure.empty()) result.failure = "the level was not won";
    return result;
}

namespace {

template <class T>
T* OpenPopup() {
    if (auto* popups = Popups::PopupsManager::Instance.Get())
        for (Popups::Popup* open : popups->OpenWindows())
            if (auto* p = dynamic_cast<T*>(open)) return p;
    return nullptr;
}

// Searches depth first, the object itself before its children. Inactive buttons are passed over,
// so a hidden one does not hide an active one of the same name further on.
engine::ui::Button* FindButton(engine::GameObject* object, const std::string& name) {
    if (object->GetName() == name && object->ActiveInHierarchy())
        if (auto* b = object->GetComponent<engine::ui::Button>()) return b;
    for (engine::Transform* child : object->GetTransform()->Children())
        if (auto* b = FindButton(child->GetGameObject(), name)) return b;
    return nullptr;
}

}  // namespace

// Handles at most one kind of popup per call and returns whether there was one; with none open no
// frame passes. The caller should then look at the game again, since the waits and presses here
// run frames. Coins that arrive through the rank popup and the ladder are added to the result.
bool AutoplayBot::HandleRatingPopups(AutoplayResult& result) {
    using namespace Popups::Rating;
    auto& model = *Services::GameDataModel;
    auto settle = [this] { WaitFor([] { return false; }, 0.5); };  // the scale-in
    if (auto* unlocked = OpenPopup<RatingUnlockedPopup>()) {
        settle();
        Press(FindButton(unlocked->GetGameObject(), "ContinueButton"));
        return true;
    }
    auto* rank = OpenPopup<ReachedRankPopup>();
    if (!rank) return false;
    settle();
    // Read before the press, so that the difference at the end covers what both the rank popup and
    // the ladder paid.
    const int before = model.GetCoins();
    Press(FindButton(rank->GetGameObject(), "ContinueButton"));
    // The press has already run its frames, so a ladder opened by it is found here. The Ref is
    // tested again after the long wait, as the popup may have closed by then.
    engine::Ref<RatingPopup> ladder(OpenPopup<RatingPopup>());
    if (ladder) {
        // The boost at 0.8 s, the scroll of 4 s, the shift and the settle of the player's row.
        WaitFor([] { return false; }, 7.0);
        if (ladder && ladder->HasRatingAward) {
            // 0 stands for a prize instead of a place; Line prints it as "ladder prize".
            result.ladderPlaces.push_back(0);
            Press(FindButton(ladder->GetGameObject(), "PrizeContinueButton"));
        } else if (ladder) {
            result.ladderPlaces.push_back(ladder->selfItem ? ladder->selfItem->place : -1);
            Press(FindButton(ladder->GetGameObject(), "ContinueButton"));
        }
    }
    // Added rather than set, because a level can bring more than one rank popup. With 100 coins
    // before and 150 after, 50 are added.
    result.ratingCoins += model.GetCoins() - before;
    return true;
}

namespace {

::Popups::VictoryPopup* OpenVictory() {
    if (auto* popups = Popups::PopupsManager::Instance.Get())
        for (Popups::Popup* open : popups->OpenWindows())
            if (auto* v = dynamic_cast<::Popups::VictoryPopup*>(open)) return v;
    return nullptr;
}

// A button can be pressed only if it still exists, is active along with its parents and is
// enabled.
bool Shows(const engine::Ref<engine::ui::Button>& button) {
    return button && button->GetGameObject()->ActiveInHierarchy() && button->IsEnabled();
}

}  // namespace

bool AutoplayBot::NextLevel(bool multiply, int* paid, bool* visitedRooms, std::string* failure) {
    auto fail = [this, failure](const char* why) {
        if (failure) *failure = Refused().empty() ? std::string(why) : Refused();
        return false;
    };
    engine::Ref<::Popups::VictoryPopup> victory(OpenVictory());
    if (!victory) return fail("no victory popup is open");
    // It scales in before its buttons can be hit where they stand.
    WaitFor([] { return false; }, 0.5);
    if (multiply && victory && Shows(victory->MultiplyButton)) {
        WaitFor([] { return false; }, 0.4);  // let the arrow swing a little
        if (!Press(victory->MultiplyButton.Get())) return fail("the multiply button could not be pressed");
        // The video, then (on success) the multiplied flight, end with the big Next.
        if (!WaitFor([&] { return !victory || Shows(victory->NextSecondButton); }, 60.0))
            return fail("the big Next did not come after the video");
    }
    if (!victory) return fail("the victory popup went away");
    if (paid) *paid = ::Popups::Victory::PaidReward(victory->StarsCount(), victory->Multiplier());
    auto* model = Services::GameDataModel.get();
    auto* rooms = Services::RoomsDataModel.get();
    const int lastVisit = rooms && rooms->LastVisitLevel ? rooms->LastVisitLevel->Value() : 0;
    const bool toRoom =
        model && rooms && Services::GameMeta &&
        ::Popups::Victory::GoesToRoom(model->level, *Services::GameMeta, rooms->HasCoinsToBuild(), lastVisit);
    engine::ui::Button* press = nullptr;
    if (toRoom && Shows(victory->GoToHomeButton))
        press = victory->GoToHomeButton.Get();
    else if (Shows(victory->NextSecondButton))
        press = victory->NextSecondButton.Get();
    else if (WaitFor([&] { return !victory || Shows(victory->NextButton); }, 3.0))
        press = victory ? victory->NextButton.Get() : nullptr;
    if (!Press(press)) return fail("the Next button could not be pressed");
    if (visitedRooms) *visitedRooms = toRoom;
    if (!toRoom) return true;
    // The room scene: colour what can be paid, take the chests, skip finished rooms, then Play.
    BotRooms visit([this](engine::ui::Button* b) { return Press(b); },
                   [this](const std::function<bool()>& ready, double s) { return WaitFor(ready, s); });
    const bool ok = visit.Visit(failure) && Refused().empty();
    if (!Refused().empty() && failure) *failure = Refused();
    roomTally.coins += visit.ExpectedCoins();
    roomTally.purchases += visit.Purchases();
    roomTally.finished += visit.RoomsFinished();
    return ok;
}

// Gives, for example, "level 12: 30 pieces, 34 taps, 1 hints, 45.2 s, ladder place 7", with the
// reason added at the end if the level was not won.
std::string AutoplayBot::Line(const AutoplayResult& r) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
    std::string line = "level " + std::to_string(r.level) + ": " + std::to_string(r.pieces) + " pieces, " +
                       std::to_string(r.taps) + " taps, " + std::to_string(r.hints) + " hints, " + seconds +
                       " s";
    for (int place : r.ladderPlaces)
        line += place > 0 ? ", ladder place " + std::to_string(place) : std::string(", ladder prize");
    if (!r.won) line += " - not won: " + r.failure;
    return line;
}

int RunAutoplay(engine::HeadlessBackend& backend, int levels, int hintEvery) {
    AutoplayBot bot(backend);
    bot.hintEvery = hintEvery;
    BotStickers stickers(bot);
    long long expected = -1;
    for (int i = 0; i < levels;) {
        if (!stickers.VisitAlbumIfBadge(expected)) return 1;
        AutoplayResult result = bot.PlayLevel();
        for (const std::string& step : result.lessons)
            std::printf("level %d %s\n", result.level, step.c_str());
        if (expected < 0) expected = result.coinsAtStart;
        if (!result.won || !bot.Refused().empty()) {
            if (result.won) result.failure = bot.Refused();
            result.won = false;
            std::printf("%s\n", AutoplayBot::Line(result).c_str());
            return 1;
        }
        // Bonus levels come between the levels counted.
        if (result.bonus) {
            if (!stickers.FinishBonus(result)) return 1;
            continue;
        }
        ++i;
        std::string failure;
        int paid = 0;
        bool rooms = false;
        // Every third win takes the multiplier video when it is offered.
        const bool ok = bot.NextLevel(i % 3 == 2, &paid, &rooms, &failure);
        std::printf("%s, %d coins paid%s\n", AutoplayBot::Line(result).c_str(), paid,
                    rooms ? ", to the rooms and back" : "");
        std::fflush(stdout);
        if (!ok) {
            std::printf("level %d: no way on - %s\n", result.level, failure.c_str());
            return 1;
        }
        expected += paid + result.ratingCoins + bot.roomTally.coins;
        bot.roomTally.coins = 0;
    }
    // The last payout's flight lands before the balances are compared.
    const double until = engine::Time::UnscaledTime() + 3.0;
    while (engine::Time::UnscaledTime() < until) backend.StepFrames(1);
    const long long actual = Services::GameDataModel ? Services::GameDataModel->GetCoins() : -1;
    stickers.PrintSummary();
    std::printf("rooms: %d objects coloured, %d rooms finished\n", bot.roomTally.purchases,
                bot.roomTally.finished);
    std::printf("balance: expected %lld, actual %lld\n", expected, actual);
    if (const FrameTimeHistogram& ms = bot.FrameLogicMs(); ms.Count() > 0)
        std::printf("frame logic: median %.3f ms, p99 %.3f ms, max %.3f ms\n", ms.Percentile(0.5),
                    ms.Percentile(0.99), ms.Max());
    std::fflush(stdout);
    return expected == actual ? 0 : 1;
}

}  // namespace Cube
