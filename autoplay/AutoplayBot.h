#pragma once
// A bot that plays the puzzle as a player would, for `--autoplay` runs and flow tests: it looks at the
// board, taps pieces through checked presses where they show (so the real hit-testing and the real move
// rule decide, and a press that cannot reach its object ends the run), prefers pieces whose way out is clear,
// turns the shape when those are hidden, and uses a reverse hint when it is stuck, earning one by video when
// none is left. It drives the headless backend, so it lives beside the game, not in it.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "autoplay/BotTutorial.h"
#include "autoplay/FrameTimeHistogram.h"

namespace engine {
class HeadlessBackend;
namespace ui {
class Button;
}
}  // namespace engine

namespace CoreGame::Cube {
class CubeObject;
}

namespace Cube {

class GameController;

struct AutoplayResult {
    int level = 0;
    int pieces = 0;  // at the start of the level
    int taps = 0;
    int hints = 0;         // reverse hints spent
    double seconds = 0.0;  // virtual seconds from the level standing to its win
    bool won = false;
    int coinsAtStart = 0;              // the balance once the level stood
    int ratingCoins = 0;               // paid by the rating popups during the level
    std::vector<int> ladderPlaces;     // the place the ladder showed after each scroll (0: its prize)
    std::string failure;               // why the bot gave up
    std::vector<std::string> lessons;  // each lesson step it was shown and followed
    bool bonus = false;                // a bonus level, ended by its sticker's flight
};

class AutoplayBot {
  public:
    explicit AutoplayBot(engine::HeadlessBackend& backend);

    // Waits for the level to stand, then plays it until it is won or the bot gives up.
    AutoplayResult PlayLevel();
    // After a win, on through the victory popup: takes the multiplier video when `multiply` and it is
    // offered, then presses Next, or Home when the room rule sends the player to the rooms (and comes back
    // through the room scene). `paid` gets the coins the popup paid. False (with the reason in
    // `failure`) when there is no way on.
    bool NextLevel(bool multiply, int* paid, bool* visitedRooms, std::string* failure = nullptr);

    // The first press that could not reach its object ("press refused: ..."); empty while none.
    const std::string& Refused() const;

    // The wall times of the engine frames the bot stepped, in milliseconds.
    const FrameTimeHistogram& FrameLogicMs() const { return frameMs; }

    // "level 3: 8 pieces, 9 taps, 0 hints, 4.2 s"
    static std::string Line(const AutoplayResult& result);

    int maxTapsPerPiece = 20;  // gives up beyond pieces x this
    // Game seconds from one piece tapped to the next, as a quick player taps; 0 taps as fast as frames go.
    double tapInterval = 0.3;
    // 0: hints only when stuck. N: also a reverse hint at the start of every Nth level, so a run earns
    // hints by video once the stock is spent.
    int hintEvery = 0;

    // What the room visits did: the coins they should have moved (chest coins less prices), since last read.
    struct RoomTally {
        int coins = 0;
        int purchases = 0;
        int finished = 0;
    } roomTally;

  private:
    friend class BotStickers;
    GameController* Controller() const;
    bool WaitUntil(bool (*ready)(const GameController&), double seconds);
    // A checked press on the piece where it shows, paced by tapInterval.
    bool Tap(const CoreGame::Cube::CubeObject& piece);
    // A checked press at the button's centre; false when it was refused or did not click the button.
    bool Press(engine::ui::Button* button);
    // Asks for a reverse hint through the heads-up display's hint button.
    bool PressHint();
    // Goes through a rating popup that is open: the unlock notice, or the rank reached with the ladder it
    // opens (waiting for the scroll to end). False when none was open.
    bool HandleRatingPopups(AutoplayResult& result);
    // A rate-us popup asking at the level's start: closed on level 4, four stars and Rate later. False when
    // one was open and could not be answered.
    bool AnswerRateUs();
    void Frames(int count);
    bool WaitFor(const std::function<bool()>& ready, double seconds);

    engine::HeadlessBackend& backend;
    FrameTimeHistogram frameMs;
    double lastPieceTap = -1e9;  // the game time of the last piece tapped
    BotPress press{[this](int count) { Frames(count); }};
    BotTutorial tutorial{[this](int count) { Frames(count); }};
};

// Plays `levels` levels one after another from the stored one, printing one line each; 0 when every one
// was won.
int RunAutoplay(engine::HeadlessBackend& backend, int levels, int hintEvery = 0);

}  // namespace Cube
