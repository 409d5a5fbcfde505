/*
 * Finds the image on its own object when it wakes and swaps the sprite on request, remembering the
 * value even without an image.
 */
#include "game/Popups/Pause/SettingsToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Cube::Popups::Pause {

void SettingsToggle::Awake() {
    Image = GetGameObject()->GetComponent<engine::ui::Image>();
}

void SettingsToggle::UpdateEnable(bool value) {
    showsEnabled = value;
    if (Image) Image->SetSprite(value ? EnabledIcon : DisabledIcon);
}

}  // namespace Cube::Popups::Pause
