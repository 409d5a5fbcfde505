#pragma once
// Follows the lessons as a new player does: presses where the finger or the arrow points (checked to reach
// the piece or the lifted object the lesson waits for), drags once over the drag surface. It drives the
// game through checked presses and the caller's frame stepping, so the bot and the flow tests share it.

#include <functional>
#include <string>

#include "autoplay/BotPress.h"

namespace Cube {

class BotTutorial {
  public:
    // `frames` runs that many frames of the game.
    explicit BotTutorial(std::function<void(int)> frames) : press(std::move(frames)) {}

    // Makes the one move a lesson asks for now and says what it was shown ("tap lesson: the finger
    // points at a piece; tapped its tip (212, 640)"); empty when no lesson asks for anything, or when
    // the press was refused (then Refused() says why).
    std::string Follow();
    // The room scene's lesson is between its first step and Apply.
    static bool RoomLessonRunning();

    // One drag across the middle of the screen, over a few frames.
    void Drag();
    // The first press a lesson asked for that could not reach its object; empty while none.
    const std::string& Refused() const { return press.Refused(); }

  private:
    std::string FollowRoom();

    BotPress press;
};

}  // namespace Cube
