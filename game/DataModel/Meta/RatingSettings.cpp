/*
 * Picks a random entry for a ladder rival, or an empty text from an empty list.
 */
#include "game/DataModel/Meta/RatingSettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace DataModel {

std::string RatingSettings::PickRandom(const std::vector<std::string>& entries, std::string_view listName) {
    if (entries.empty()) {
        engine::Log::Warning("RatingSettings: " + std::string(listName) + " is empty; a rival gets none");
        return {};
    }
    const int last = static_cast<int>(entries.size()) - 1;
    // Five entries give 0 to 4; the clamp keeps the index valid even if the upper bound came back.
    const int pick = std::clamp(engine::Random::Range(0, static_cast<int>(entries.size())), 0, last);
    return entries[static_cast<std::size_t>(pick)];
}

}  // namespace DataModel
