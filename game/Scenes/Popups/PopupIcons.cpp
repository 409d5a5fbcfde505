/*
 * Loads the popup icons from a folder of PNG files, one sprite for each field. Every picture is
 * read on its own, so a failure leaves just that field null and the rest still load.
 */
#include "game/Scenes/Popups/PopupIcons.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace game {

namespace {

// As the kit: 80 pixels a unit, so a 128-pixel icon is 160 canvas units at its native size.
constexpr float kPixelsPerUnit = 80.0f;

// Adds the extension to the bare name and turns the texture into a sprite that takes over its
// ownership. A failed read is logged with the loader's error text and gives null.
std::shared_ptr<engine::Sprite> Read(const std::filesystem::path& folder, const char* name) {
    std::string error;
    const auto file = folder / (std::string(name) + ".png");
    auto texture = engine::Texture::LoadFile(file, error);
    if (!texture) {
        engine::Log::Warning("Popup icons: " + file.string() + " could not be read (" + error +
                             "); drawn in plain colour");
        return nullptr;
    }
    return engine::Sprite::Create(std::move(texture), kPixelsPerUnit);
}

}  // namespace

// Supplies the content folder and leaves the reading to the overload below.
PopupIcons PopupIcons::Load() {
    return Load(engine::Paths::ContentDir() / "sprites" / "PopupIcons");
}

PopupIcons PopupIcons::Load(const std::filesystem::path& folder) {
    PopupIcons icons;
    icons.starOn = Read(folder, "star_on");
    icons.starOff = Read(folder, "star_off");
    icons.hint = Read(folder, "hint");
    icons.undo = Read(folder, "undo");
    icons.hintVideo = Read(folder, "hint_video");
    icons.undoVideo = Read(folder, "undo_video");
    icons.clock = Read(folder, "clock");
    icons.clockFace = Read(folder, "clock_face");
    return icons;
}

}  // namespace game
