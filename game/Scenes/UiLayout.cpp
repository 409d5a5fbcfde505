/*
 * Positions UI objects by pinning them to one point of their parent; CreateLabel makes a text and
 * sends it through Place.
 */
#include "game/Scenes/UiLayout.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace game {

void Place(engine::Component* part, glm::vec2 offset, glm::vec2 anchor) {
    engine::GameObject* object = part ? part->GetGameObject() : nullptr;
    auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    // One test covers a null part, a part with no object and an object with no RectTransform.
    if (!rect) {
        engine::Log::Error("Place: " + (object ? object->GetName() : std::string("(none)")) +
                           " is not a UI object; it stays where it is");
        return;
    }
    // Equal minimum and maximum anchors make a point, so the object does not stretch with its
    // parent. With anchor {0.5, 1} and offset {0, -40}, the pivot lies 40 below the middle of the
    // top edge.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(offset);
}

engine::ui::Text* CreateLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                              float fontSize, glm::vec2 size, glm::vec2 offset, glm::vec2 anchor) {
    engine::ui::Text* label = engine::ui::CreateText(name, parent, text, fontSize, size);
    label->SetRaycastTarget(false);
    Place(label, offset, anchor);
    return label;
}

}  // namespace game
