#pragma once
// A bot that plays the puzzle as a player would, for `--autoplay` runs and flow tests: it looks at the
// board, taps pieces through injected pointer events at their screen positions (so the real hit-testing
// and the real move rule decide), prefers pieces whose way out is clear, turns the shape when those are
// hidden, and uses a reverse hint when it is stuck, earning one by video when none is left.

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class HeadlessBackend;
}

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
    std::string failure;  // why the bot gave up
};

class AutoplayBot {
  public:
    explicit AutoplayBot(engine::HeadlessBackend& backend);

    // Waits for the level to stand, then plays it until it is won or the bot gives up.
    AutoplayResult PlayLevel();
    // After a win, on to the next level as the victory screen's Next does: the level is counted as
    // complete and the next one set up.
    void NextLevel();

    // "level 3: 8 pieces, 9 taps, 0 hints, 4.2 s"
    static std::string Line(const AutoplayResult& result);
    // A screen point where a tap hits this piece before anything else; none when it does not show.
    static std::optional<glm::vec2> VisiblePoint(CoreGame::Cube::CubeObject& cube);

    int maxTapsPerPiece = 20;  // gives up beyond pieces x this

  private:
    GameController* Controller() const;
    bool WaitUntil(bool (*ready)(const GameController&), double seconds);
    void Tap(float x, float y);
    void Frames(int count);

    engine::HeadlessBackend& backend;
};

// Plays `levels` levels one after another from the stored one, printing one line each; 0 when every one
// was won.
int RunAutoplay(engine::HeadlessBackend& backend, int levels);

}  // namespace Cube
