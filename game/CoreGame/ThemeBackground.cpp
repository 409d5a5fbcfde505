/*
 * Loads a named picture into a sprite renderer and sizes it to fill the main camera's view.
 * Loading ends in the same scaling routine that the component runs on every LateUpdate, so a
 * changed aspect ratio is followed without reading the file again. The scaling works from the
 * picture's own world size and not from the current scale, so repeating it doesn't add up.
 */
#include "game/CoreGame/ThemeBackground.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Cube {

void ShowThemeBackground(engine::SpriteRenderer& bg, const std::string& name, std::string_view logTag) {
    // Cleared before any check, so each early return below leaves the renderer empty instead of
    // showing the previous picture.
    bg.SetSprite(nullptr);
    if (name.empty()) return;
    // The name comes from the configuration: it may only pick a picture of the backgrounds folder.
    std::string error;
    const auto file =
        engine::JoinInside(engine::Paths::ContentDir() / "sprites" / "Backgrounds", name + ".png", &error);
    if (!file) {
        engine::Log::Warning(std::string(logTag) + "Background \"" + name +
                             "\" is not a file inside sprites/Backgrounds: " + error);
        return;
    }
    auto texture = engine::Texture::LoadFile(*file, error);
    if (!texture) {
        engine::Log::Warning(std::string(logTag) + "Background " + file->string() +
                             " could not be read: " + error);
        return;
    }
    bg.SetSprite(engine::Sprite::Create(std::move(texture)));
    CoverCameraView(bg);
}

void CoverCameraView(engine::SpriteRenderer& bg) {
    const auto& sprite = bg.GetSprite();
    engine::Camera* camera = engine::Camera::Main();
    if (!sprite || !camera) return;
    const glm::vec2 size = sprite->WorldSize();
    // The negated comparison also turns away a NaN size, along with zero, before the divisions
    // below.
    if (!(size.x > 0.0f && size.y > 0.0f)) return;
    const float distance = glm::length(bg.GetTransform()->Position() - camera->GetTransform()->Position());
    const float height = 2.0f * distance * std::tan(glm::radians(camera->FieldOfView() * 0.5f));
    const float width = height * camera->Aspect();
    // A little over, so no edge of the window shows the camera's clear colour.
    const float scale = std::max(height / size.y, width / size.x) * 1.05f;
    // At distance 10 with a 60 degree field of view the view is 11.55 high, and 20.53 wide at
    // 16:9. A 10 by 10 picture has ratios 1.155 and 2.053; the larger one covers both directions,
    // giving 2.156 with the margin.
    if (std::isfinite(scale) && scale > 0.0f) bg.GetTransform()->SetLocalScale({scale, scale, 1.0f});
}

void BackgroundCover::LateUpdate() {
    if (auto* bg = GetGameObject()->GetComponent<engine::SpriteRenderer>()) CoverCameraView(*bg);
}

}  // namespace Cube
