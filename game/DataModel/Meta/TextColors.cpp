/*
 * Finds a text colour by exact background name; the first match wins.
 */
#include "game/DataModel/Meta/TextColors.h"

glm::vec4 TextColorSettings::For(const std::string& background) const {
    for (const BackgroundTextColor& entry : Backgrounds) {
        if (entry.Background == background) return entry.Color;
    }
    return DefaultColor;
}
