#pragma once
// Clips the element's children (and their children) to its rect: they draw only inside it and the pointer
// hits them only inside it. The clip is the screen-aligned box around the rect (a scissor), exact for
// unrotated masks. The mask's own graphic draws unless showMaskGraphic is off.

#include "engine/scene/Component.h"

namespace engine::ui {

class Mask final : public Component {
  public:
    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic = value; }

  private:
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
