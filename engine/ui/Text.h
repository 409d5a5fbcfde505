#pragma once
// A text label. The backend shapes and draws the glyphs; the UI only measures with the fixed-advance estimate
// of TextMetrics.h (for layout). rightToLeft asks the backend to lay the text out right to left.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace engine::ui {

class Text : public Graphic {
  public:
    Text() : Graphic({0, 0, 0, 1}) {}

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    const std::string& Font() const { return font; }
    void SetFont(std::string value) { font = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);  // at least 1
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    bool RightToLeft() const { return rightToLeft; }
    void SetRightToLeft(bool value) { rightToLeft = value; }

    glm::vec2 PreferredSize() const override;
    void AppendDrawItems(DrawContext& context) const override;

  private:
    std::string text;
    std::string font;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool rightToLeft = false;
};

}  // namespace engine::ui
