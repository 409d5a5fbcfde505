#pragma once
// The colours of the texts drawn straight over a level's background picture (the level title, the load
// failure message), chosen per picture so they stay readable on light and dark themes alike. Authored in
// content/config/TextColors.json:
//
//     {"DefaultColor": {"x": 0, "y": 0, "z": 0, "w": 1},
//      "Backgrounds": [{"Background": "bg_night", "Color": {"x": 1, "y": 1, "z": 1, "w": 1}}, ...]}

#include <string>
#include <vector>

#include <glm/vec4.hpp>

struct BackgroundTextColor {
    std::string Background;  // a background sprite name, as the level themes give it
    glm::vec4 Color{0, 0, 0, 1};
};

struct TextColorSettings {
    glm::vec4 DefaultColor{0, 0, 0, 1};
    std::vector<BackgroundTextColor> Backgrounds;

    // The colour listed for `background`, else the default.
    glm::vec4 For(const std::string& background) const;
};
