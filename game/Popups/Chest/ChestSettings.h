#pragma once
// A gift chest's configuration: its kind, its two sprites (by name), its award list and its first award.

#include <string>
#include <vector>

namespace Cube::Popups::Gift {

enum class ChestType { STAR_CHEST = 0, LEVEL_CHEST = 1 };

class ChestSettings {
  public:
    enum class ChestAwardType { HINT = 0, COINS = 1 };

    struct ChestAward {
        ChestAwardType Type = ChestAwardType::HINT;
        int Count = 0;
        std::string Icon;  // sprite name
    };

    ChestType Type = ChestType::STAR_CHEST;
    std::string OpenedChest;  // sprite name
    std::string ClosedChest;  // sprite name
    std::vector<ChestAward> ChestAwards;
    ChestAward FirstAward;
};

}  // namespace Cube::Popups::Gift
