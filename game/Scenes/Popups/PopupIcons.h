#pragma once
// The game-flow popups' icons (drawn by tools/make_popup_icons.py), loaded once per scene build beside the
// popup kit. A picture that cannot be read is warned about and left null: its image is drawn in plain colour.

#include <filesystem>
#include <memory>

namespace engine {
class Sprite;
}

namespace game {

struct PopupIcons {
    std::shared_ptr<engine::Sprite> starOn, starOff, hint, undo, hintVideo, undoVideo, clock, clockFace;

    static PopupIcons Load();
    static PopupIcons Load(const std::filesystem::path& folder);
};

}  // namespace game
