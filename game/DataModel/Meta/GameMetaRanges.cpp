// Values the game cannot be played with are put back to their code defaults at load, each with one line
// naming the file, the field and the value.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/DataModel/Meta/GameMetaLoader.h"

namespace {

// Above these the game stands still: a loading fade of minutes at every level, a shape so large that the
// camera sits inside it. Twice and more the largest authored values (0.5 s, 5).
constexpr float MaxLoadingFadeSeconds = 5.0f;
constexpr float MaxLevelScale = 10.0f;
constexpr std::int64_t MaxPercent = 100;

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string In(const char* file, const std::string& field) {
    return std::string(file) + ": " + field;
}

void RefuseScales(std::vector<GameLevel>& levels, const std::string& list, std::vector<std::string>& p) {
    const float fallback = GameLevel{}.Scale;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        float& scale = levels[i].Scale;
        if (std::isfinite(scale) && scale > 0.0f && scale <= MaxLevelScale) continue;
        p.push_back(In(GameMetaLoader::LevelsFile, list + "[" + std::to_string(i) + "].Scale") + " is " +
                    Number(scale) + ", not above 0 and at most " + Number(MaxLevelScale) + "; using " +
                    Number(fallback));
        scale = fallback;
    }
}

// Both odds of one draw: each 0 or more, together 100 at most. Added in 64 bits, so that huge values
// cannot wrap round into range.
void RefuseOdds(int& five, int& three, const std::string& draw, const char* fiveName, const char* threeName,
                std::vector<std::string>& p) {
    const std::int64_t sum = std::int64_t{five} + std::int64_t{three};
    if (five >= 0 && three >= 0 && sum <= MaxPercent) return;
    p.push_back(In(GameMetaLoader::StickersFile, draw) + " needs " + fiveName + " and " + threeName +
                " of 0 or more, 100 at most together, not " + std::to_string(five) + " and " +
                std::to_string(three) + "; using 0 and 0 (one-star only)");
    five = 0;
    three = 0;
}

}  // namespace

std::vector<std::string> GameMetaLoader::RefuseOutOfRange(GameMeta& m) {
    std::vector<std::string> p;
    const GameMeta defaults;

    if (m.StartCoins < 0) {
        p.push_back(In(GameMetaFile, "StartCoins") + " is " + std::to_string(m.StartCoins) +
                    ", below 0: a new player would start in debt; using " +
                    std::to_string(defaults.StartCoins));
        m.StartCoins = defaults.StartCoins;
    }
    const float fade = m.LoadingFadeDuration;
    if (!(std::isfinite(fade) && fade >= 0.0f && fade <= MaxLoadingFadeSeconds)) {
        p.push_back(In(GameMetaFile, "LoadingFadeDuration") + " is " + Number(fade) + ", not 0 to " +
                    Number(MaxLoadingFadeSeconds) + " seconds; using " +
                    Number(defaults.LoadingFadeDuration));
        m.LoadingFadeDuration = defaults.LoadingFadeDuration;
    }

    RefuseScales(m.GameLevels, "GameLevels", p);
    RefuseScales(m.InfinityLevelSettings.GameLevels, "InfinityLevelSettings.GameLevels", p);
    RefuseScales(m.SpecialGameLevels, "SpecialGameLevels", p);

    for (auto& room : m.RoomsSettings)
        for (std::size_t i = 0; i < room.RoomObjectSettings.size(); ++i) {
            int& price = room.RoomObjectSettings[i].Price;
            if (price >= 0) continue;
            p.push_back(In(RoomsFile, "room " + std::to_string(room.RoomID) + " object " + std::to_string(i) +
                                          " Price") +
                        " is " + std::to_string(price) +
                        ", below 0: colouring would pay the player; using 0");
            price = 0;
        }

    auto& st = m.Stickers;
    RefuseOdds(st.bonusCube5StarProbability, st.bonusCube3StarProbability, "the bonus level",
               "bonusCube5StarProbability", "bonusCube3StarProbability", p);
    for (std::size_t i = 0; i < st.chestProbabilities.size(); ++i)
        RefuseOdds(st.chestProbabilities[i].star5Probability, st.chestProbabilities[i].star3Probability,
                   "chestProbabilities[" + std::to_string(i) + "]", "star5Probability", "star3Probability",
                   p);
    return p;
}
