/*
 * Reads the victory numbers from a JSON record and checks them, also against each other, before
 * handing them out. One failed check discards the whole record in favour of the defaults, so the
 * good values of a rejected file are dropped too.
 */
#include "game/Popups/Victory/VictorySettings.h"

#include <cmath>

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"

namespace Popups::Victory {

void VictorySettings::Read(const engine::JsonReader& r) {
    r.Get("Amplitude", Amplitude);
    r.Get("Duration", Duration);
    r.Get("MultiplyStates", MultiplyStates);
    r.Get("CountThrowStars", CountThrowStars);
    r.Get("Level5Token", Level5Token);
    r.Get("Level15Token", Level15Token);
}

std::string VictorySettings::Problem() const {
    if (Amplitude <= 0) return "Amplitude " + std::to_string(Amplitude) + " is not above 0";
    // The negated comparison also catches NaN, which a plain "<= 0" test would let through.
    if (!(Duration > 0.0f) || !std::isfinite(Duration)) return "Duration is not above 0";
    // Four thresholds map to x5..x2; more would give x1, x0 or less.
    if (MultiplyStates.empty() || MultiplyStates.size() > 4)
        return "MultiplyStates has " + std::to_string(MultiplyStates.size()) + " entries, not 1 to 4";
    // MultiplierAt takes the first threshold that fits, so a repeated or smaller entry could never
    // be chosen.
    for (std::size_t i = 0; i < MultiplyStates.size(); ++i) {
        if (MultiplyStates[i] < 0 || (i > 0 && MultiplyStates[i] <= MultiplyStates[i - 1]))
            return "MultiplyStates is not ascending from 0";
    }
    // The thresholds must cover the whole swing: ending at 200 with Amplitude 240, an x of 220
    // would match none and keep the previous multiplier.
    if (MultiplyStates.back() < Amplitude)
        return "MultiplyStates ends at " + std::to_string(MultiplyStates.back()) + ", below Amplitude " +
               std::to_string(Amplitude);
    if (CountThrowStars < 1) return "CountThrowStars " + std::to_string(CountThrowStars) + " is below 1";
    if (Level5Token.size() != 6 || Level15Token.size() != 6) return "a level token is not 6 characters";
    return {};
}

VictorySettings VictorySettings::Load(const std::filesystem::path& file) {
    VictorySettings read;
    const auto result = engine::LoadJsonRecordFile(file, read);
    if (!result.ok) return {};  // the reader logged why
    if (std::string problem = read.Problem(); !problem.empty()) {
        engine::Log::Error(file.string() + ": " + problem + "; the default victory settings are used");
        return {};
    }
    return read;
}

}  // namespace Popups::Victory
