#pragma once
// The bot's part in the sticker collection: after a bonus level's win it waits for the sticker at the
// centre of the screen and taps Collect (or, every other time, lets the wait run out), follows the sticker
// into the album, and at a level's start opens the album when the album button's badge shows, lets the
// presentation run and closes it. It prints what it received and what the album paid.

#include <string>

namespace Cube {

class AutoplayBot;
struct AutoplayResult;

class BotStickers {
  public:
    explicit BotStickers(AutoplayBot& bot) : bot(bot) {}

    // After a bonus level's win: the flight to its end and the next level's start, with one line
    // "bonus level 6: ..., sticker animals/3 new, collected". False (the reason printed) when it stuck.
    bool FinishBonus(const AutoplayResult& level);
    // At a level's start: the album when the badge shows, with one line "album: ..."; its pay-out is added
    // to `expected` once that is counting (>= 0). False (the reason printed) when it stuck.
    bool VisitAlbumIfBadge(long long& expected);
    // "stickers: 9 received (7 new, 2 duplicates), album opened 4 times, 35 coins paid"
    void PrintSummary() const;

  private:
    bool Fail(const std::string& why) const;

    AutoplayBot& bot;
    int bonusLevels = 0;
    int received = 0;
    int fresh = 0;
    int duplicates = 0;
    int albumVisits = 0;
    long long albumCoins = 0;
};

}  // namespace Cube
