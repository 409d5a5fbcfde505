#pragma once
// The victory popup's authored numbers (content/config/VictoryPopup.json): the multiplier gauge, the coin
// flight's size and the two attribution tokens of the level-5 and level-15 wins.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace Popups::Victory {

struct VictorySettings {
    int Amplitude = 240;                                 // how far the arrow swings each way, in canvas units
    float Duration = 0.8f;                               // one leg of the swing, seconds
    std::vector<int> MultiplyStates{40, 100, 170, 240};  // |x| thresholds of x5, x4, x3, x2
    int CountThrowStars = 5;                             // coins in each flight
    std::string Level5Token = "vl5win";
    std::string Level15Token = "vl15wn";

    void Read(const engine::JsonReader& r);
    // Empty when the settings can drive the popup, else what is wrong with them.
    std::string Problem() const;
    // The file's settings; a file that cannot be read, or whose settings do not fit, is an error naming
    // it, and the defaults are used.
    static VictorySettings Load(const std::filesystem::path& file);
};

}  // namespace Popups::Victory
