#pragma once
// Builders for scene code: UI objects come out with their RectTransform first and the components a piece of
// UI usually needs. Sizes are in canvas units (the reference resolution), centred on the parent unless
// placed afterwards.
//
//   auto* canvas = ui::CreateCanvas("PopupCanvas", CanvasRenderMode::ScreenSpaceCamera, camera);
//   auto* panel = ui::CreateImage("Panel", canvas->GetTransform(), {900, 1200}, {1, 1, 1, 1}, panelSprite);
//   auto* title = ui::CreateText("Title", panel->GetTransform(), "Paused", 72, {800, 120});
//   auto* ok = ui::CreateButton("Continue", panel->GetTransform(), {500, 160}, "Continue");
//   ok->OnClick().AddListener([self = Ref(popup)] { if (self) self->OnContinuePressed(); });

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/UIDrawList.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class Button;
class Canvas;
class Image;
class RectTransform;
class Text;

// A Canvas with its GraphicRaycaster, at the root of the current scene unless a parent is given.
Canvas* CreateCanvas(std::string name, CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay,
                     Camera* camera = nullptr, Transform* parent = nullptr);
// An empty UI object of `size`.
RectTransform* CreateUIObject(std::string name, Transform* parent, glm::vec2 size = {100, 100});
Image* CreateImage(std::string name, Transform* parent, glm::vec2 size, glm::vec4 color = {1, 1, 1, 1},
                   std::shared_ptr<Sprite> sprite = nullptr);
Text* CreateText(std::string name, Transform* parent, std::string text, float fontSize, glm::vec2 size);
// An Image with a Button, and (when `label` is not empty) a child "Text" label stretched over it.
Button* CreateButton(std::string name, Transform* parent, glm::vec2 size, std::string label = {},
                     std::shared_ptr<Sprite> sprite = nullptr);

}  // namespace engine::ui
