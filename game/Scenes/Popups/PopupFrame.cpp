/*
 * Builds the shared start of a popup: a layer stretched over its parent with a card on it, and a
 * close button placed from the card's size.
 */
#include "game/Scenes/Popups/PopupFrame.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/Scenes/PopupKit.h"

namespace game {

PopupFrameParts BuildPopupFrame(const std::string& name, engine::Transform* popupRoot, const PopupKit& kit,
                                glm::vec2 cardSize) {
    engine::ui::RectTransform* root = engine::ui::CreateUIObject(name, popupRoot, {1080, 1920});
    // Anchors at opposite corners with a zero size delta make the layer follow its parent's size,
    // whatever size it was created with.
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({1, 1});
    root->SetSizeDelta({0, 0});
    PopupFrameParts parts;
    parts.layer = root->GetGameObject();
    parts.card = kit.Panel("Card", root->GetTransform(), cardSize);
    return parts;
}

engine::ui::Button* BuildCornerClose(const PopupKit& kit, engine::ui::Image* card) {
    const glm::vec2 size = card->GetRectTransform()->SizeDelta();
    // The offset is 40 inside the corner: a 900 by 760 card gives (410, 340).
    return kit
        .Button("CloseButton", card->GetTransform(), {110, 110}, KitButtonStyle::Blue, "X",
                {size.x / 2 - 40.0f, size.y / 2 - 40.0f})
        .button;
}

}  // namespace game
