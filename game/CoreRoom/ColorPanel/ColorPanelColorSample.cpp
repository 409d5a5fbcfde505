#include "game/CoreRoom/ColorPanel/ColorPanelColorSample.h"

#include "engine/ui/Image.h"

namespace Room {

void ColorPanelColorSample::SetupColor(bool isCurrentColor, int colorIndex, glm::vec4 color) {
    // The sample is always opaque; the room itself uses the configured alpha.
    ColorSample = {color.r, color.g, color.b, 1.0f};
    ColorIndex = colorIndex;
    if (ColorRenderer) ColorRenderer->SetColor(ColorSample);
    SetSelected(isCurrentColor);
}

void ColorPanelColorSample::SetSelected(bool selected) {
    if (SelectorRenderer) SelectorRenderer->SetColor({1.0f, 1.0f, 1.0f, selected ? 1.0f : 0.5f});
}

void ColorPanelColorSample::OnPressed() {
    if (colorSelectedAction) colorSelectedAction(ColorIndex);
}

}  // namespace Room
