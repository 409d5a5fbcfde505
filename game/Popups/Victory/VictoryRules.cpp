/*
 * Plain arithmetic and comparisons behind the win reward, the multiplier offer and the way on;
 * each result depends on the arguments alone.
 */
#include "game/Popups/Victory/VictoryRules.h"

#include <algorithm>
#include <cmath>

#include "game/DataModel/Meta/GameMeta.h"

namespace Popups::Victory {

int MultiplierAt(float x, const std::vector<int>& states, int previous) {
    const float distance = std::abs(x);
    // With thresholds 40, 100, 170 and 240, an x of -120 has distance 120, fits first at index 2
    // and gives 5 - 2 = 3.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (distance <= static_cast<float>(states[i])) return 5 - static_cast<int>(i);
    return previous;
}

int ExtraCoins(int stars, int multiplier) {
    // Ten stars at multiplier 3 add 20, which with the base 10 makes the 30 of PaidReward;
    // multiplier 0 adds 0.
    return stars * std::max(multiplier - 1, 0);
}

int PaidReward(int stars, int multiplier) {
    return multiplier > 1 ? stars * multiplier : stars;
}

bool OffersMultiplier(bool videoReady, int raisedLevel, const GameMeta& meta) {
    return videoReady && raisedLevel >= meta.StartQTELevel;
}

bool GoesToRoom(int raisedLevel, const GameMeta& meta, bool hasCoinsToBuild, int lastVisitLevel) {
    if (raisedLevel < meta.HomeButtonStartLevel) return false;
    return hasCoinsToBuild && raisedLevel - lastVisitLevel >= meta.LevelsWithoutVisitRoom;
}

std::string LevelToken(int wonLevel, const std::string& level5, const std::string& level15) {
    if (wonLevel == 15) return level15;
    if (wonLevel == 5) return level5;
    return {};
}

}  // namespace Popups::Victory
