/*
 * Builds a full-screen panel out of UI objects and keeps references to the parts that change or
 * are asked for later. Create does all the building and returns the component on the canvas
 * object; SetLine, Title and Line then work through the stored references and put up with a text
 * that is gone.
 */
#include "engine/sdk/SdkOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace engine::sdk {

namespace {
// Title and Line return references, so their fallback needs storage that outlives the call.
const std::string kEmpty;
}

SdkOverlay* SdkOverlay::Create(const std::string& name, Content content) {
    if (!SceneManager::Current()) return nullptr;
    ui::Canvas* canvas = ui::CreateCanvas(name, CanvasRenderMode::ScreenSpaceOverlay);
    if (!canvas) return nullptr;
    canvas->SetSortingOrder(kSdkOverlaySortingOrder);
    GameObject* root = canvas->GetGameObject();
    Object::DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<SdkOverlay>();
    Transform* parent = canvas->GetTransform();

    // Dim background over the whole screen; as a raycast target it keeps every pointer from the game.
    ui::Image* dim = ui::CreateImage("Dim", parent, {100, 100}, {0, 0, 0, 0.85f});
    dim->GetRectTransform()->StretchToParent();

    ui::Text* title = ui::CreateText("Title", parent, content.title, 72, {1000, 140});
    title->SetColor({1, 1, 1, 1});
    title->SetRaycastTarget(false);
    title->GetRectTransform()->SetAnchoredPosition({0, 300});
    overlay->title = title;

    ui::Text* line = ui::CreateText("Line", parent, "", 56, {1000, 120});
    line->SetColor({1, 1, 1, 0.9f});
    // The texts take no pointer hits, so they cannot block a button they overlap.
    line->SetRaycastTarget(false);
    line->GetRectTransform()->SetAnchoredPosition({0, 120});
    overlay->line = line;

    auto makeButton = [&](const std::string& label, std::function<void()> fn, float x) -> ui::Button* {
        // No label means no button, and the matching reference in the overlay stays null.
        if (label.empty()) return nullptr;
        ui::Button* button = ui::CreateButton(label, parent, {380, 140}, label);
        ui::RectTransform::Of(button->GetGameObject())->SetAnchoredPosition({x, -200});
        // The callback may be empty even when the label is not, and calling an empty std::function
        // throws.
        button->OnClick().AddListener([fn = std::move(fn)] {
            if (fn) fn();
        });
        return button;
    };
    // A single button sits in the middle. Two are placed at -220 and 220, which is 440 apart; with
    // a width of 380 that leaves a gap of 60.
    const bool both = !content.primaryLabel.empty() && !content.secondaryLabel.empty();
    overlay->primary = makeButton(content.primaryLabel, std::move(content.onPrimary), both ? -220.0f : 0.0f);
    overlay->secondary =
        makeButton(content.secondaryLabel, std::move(content.onSecondary), both ? 220.0f : 0.0f);
    return overlay;
}

void SdkOverlay::SetLine(std::string text) {
    if (ui::Text* t = line.Get()) t->SetText(std::move(text));
}

const std::string& SdkOverlay::Title() const {
    ui::Text* t = title.Get();
    return t ? t->GetText() : kEmpty;
}

const std::string& SdkOverlay::Line() const {
    ui::Text* t = line.Get();
    return t ? t->GetText() : kEmpty;
}

}  // namespace engine::sdk
