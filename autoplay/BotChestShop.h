#pragma once
// The bot's visit to the chest shop: while the sticker album is open and a chest can be had (the free
// chest ready, or coins for a paid one), it opens the shop as the album's chest button does, buys a chest
// (the free one first, else the dearest it can pay), watches the reveal to its end and prints one line
// per chest: "chest: BigChest, sticker animals/3, coins 2100 -> 600". Then it closes the shop, which
// brings the album back.

#include <string>

namespace engine {
class HeadlessBackend;
}

namespace Cube {

struct ChestShopVisit {
    int chests = 0;
    int coinsSpent = 0;
    std::string failure;  // empty when the visit went through
};

class BotChestShop {
  public:
    explicit BotChestShop(engine::HeadlessBackend& backend) : backend(backend) {}

    // Whether a chest can be had now (the shop is in the scene, and the free chest is ready or the coins
    // reach a price).
    static bool CanGetChest();
    // Buys up to `maxChests` chests, if the album is open or `withoutAlbum`.
    ChestShopVisit Visit(int maxChests = 3, bool withoutAlbum = false);

  private:
    bool Wait(bool (*ready)(), double seconds);
    void Frames(int count);

    engine::HeadlessBackend& backend;
};

}  // namespace Cube
