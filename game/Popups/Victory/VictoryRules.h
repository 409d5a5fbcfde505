#pragma once
// The victory popup's sums and choices, apart from its objects.

#include <string>
#include <vector>

class GameMeta;

namespace Popups::Victory {

// The multiplier where the arrow stands (`x` its local x): the first threshold that |x| does not pass
// gives 5, the next 4, and so on; beyond every threshold it stays `previous`.
int MultiplierAt(float x, const std::vector<int>& states, int previous);
// What a won multiplier video adds to the base reward: never a loss, whatever the gauge held.
int ExtraCoins(int stars, int multiplier);
// What Next and Home count into the bank: the multiplied reward once it is paid, else the base.
int PaidReward(int stars, int multiplier);
// Whether the multiplier is offered: a video is ready and the raised level has reached the start level.
bool OffersMultiplier(bool videoReady, int raisedLevel, const GameMeta& meta);
// Whether Next leads to the room scene.
bool GoesToRoom(int raisedLevel, const GameMeta& meta, bool hasCoinsToBuild, int lastVisitLevel);
// The attribution token of the won level ("" for none).
std::string LevelToken(int wonLevel, const std::string& level5, const std::string& level15);

}  // namespace Popups::Victory
