#pragma once
// A sound or vibration switch: the image on its own object shows one sprite for on and another for off.
// It keeps no state: the popups redraw it from the settings.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace Cube::Popups::Pause {

class SettingsToggle final : public engine::Component {
  public:
    // Scene data.
    std::shared_ptr<engine::Sprite> EnabledIcon;
    std::shared_ptr<engine::Sprite> DisabledIcon;

    void UpdateEnable(bool value);
    // What it shows now (tests).
    bool ShowsEnabled() const { return showsEnabled; }

    bool ToggleEnabled = false;  // nothing reads or sets it

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::ui::Image> Image;
    bool showsEnabled = false;
};

}  // namespace Cube::Popups::Pause
