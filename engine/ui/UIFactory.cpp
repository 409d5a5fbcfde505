/*
 * Builds UI objects in layers: an empty object with a RectTransform comes first, an image or text
 * component goes on top of it, and a button is an image with a Button component and an optional
 * child label. The builders return null as soon as a step they depend on fails, so callers need to
 * test the result before using it.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

Canvas* CreateCanvas(std::string name, CanvasRenderMode mode, Camera* camera, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    if (!go) return nullptr;
    // The RectTransform goes on first, so the object already has its rect when the Canvas is
    // added.
    RectTransform::Of(go);
    auto* canvas = go->AddComponent<Canvas>();
    if (!canvas) return nullptr;
    canvas->SetRenderMode(mode);
    canvas->SetWorldCamera(camera);
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

RectTransform* CreateUIObject(std::string name, Transform* parent, glm::vec2 size) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    if (!go) return nullptr;
    RectTransform* rect = RectTransform::Of(go);
    if (rect) rect->SetSizeDelta(size);
    return rect;
}

Image* CreateImage(std::string name, Transform* parent, glm::vec2 size, glm::vec4 color,
                   std::shared_ptr<Sprite> sprite) {
    RectTransform* rect = CreateUIObject(std::move(name), parent, size);
    if (!rect) return nullptr;
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    if (!image) return nullptr;
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

Text* CreateText(std::string name, Transform* parent, std::string text, float fontSize, glm::vec2 size) {
    RectTransform* rect = CreateUIObject(std::move(name), parent, size);
    if (!rect) return nullptr;
    auto* label = rect->GetGameObject()->AddComponent<Text>();
    if (!label) return nullptr;
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    return label;
}

Button* CreateButton(std::string name, Transform* parent, glm::vec2 size, std::string label,
                     std::shared_ptr<Sprite> sprite) {
    Image* image = CreateImage(std::move(name), parent, size, {1, 1, 1, 1}, std::move(sprite));
    if (!image) return nullptr;
    auto* button = image->GetGameObject()->AddComponent<Button>();
    if (!label.empty()) {
        // The font size is 40% of the button's height: a 500 x 160 button gets a label of size 64.
        // If the label cannot be made, the button is still returned without one.
        Text* text = CreateText("Text", image->GetTransform(), std::move(label), size.y * 0.4f, size);
        if (text) {
            text->GetRectTransform()->StretchToParent();
            // A child ranks above its parent in hit order, so a label left as a target would be
            // hit first.
            text->SetRaycastTarget(false);  // the button's image takes the pointer
        }
    }
    return button;
}

}  // namespace engine::ui
