#pragma once
// The bot's visit of the room scene: it colours the objects it can afford, the cheapest first, takes the
// gift chest when a room is finished, presses Skip and goes on in the next room, then plays on with Play.
// Each purchase, chest and skip is printed with the balance.

#include <functional>
#include <string>

namespace engine::ui {
class Button;
}

namespace Cube {

class BotRooms {
  public:
    using PressFn = std::function<bool(engine::ui::Button*)>;
    using WaitFn = std::function<bool(const std::function<bool()>&, double)>;

    BotRooms(PressFn press, WaitFn waitFor) : press(std::move(press)), waitFor(std::move(waitFor)) {}

    // From the room scene's entry to the press of Play; false (with the reason) when the way is blocked.
    bool Visit(std::string* failure);

    // The coins the visit should have moved: chest coins paid minus the prices charged.
    int ExpectedCoins() const { return expectedCoins; }
    int Purchases() const { return purchases; }
    int RoomsFinished() const { return finished; }

  private:
    bool WaitBuilt();
    // Colours the cheapest affordable uncoloured object; false when none is left to buy or it failed.
    bool BuyCheapest(bool& bought, std::string* failure);
    bool TakeChest(std::string* failure);
    bool Skip(std::string* failure);

    PressFn press;
    WaitFn waitFor;
    int expectedCoins = 0;
    int purchases = 0;
    int finished = 0;
};

}  // namespace Cube
