#pragma once
// STAND-IN until the colour editing lands: the edit records and the edit point the room scene uses, with
// the point's prepared object (a small round button that does nothing yet).

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"

namespace Room {

class EditPointSelectedSignal {
  public:
    explicit EditPointSelectedSignal(int objectIndex) : ObjectIndex(objectIndex) {}
    int ObjectIndex;
};

class ColorFittingSignal {
  public:
    ColorFittingSignal(int objectIndex, int colorIndex) : ObjectIndex(objectIndex), ColorIndex(colorIndex) {}
    int ObjectIndex;
    int ColorIndex;
};

class CompleteRoomEditingSignal {};

class EditObjectPoint final : public engine::Component {
  public:
    int ObjectIndex = 0;
};

inline engine::PrefabFactory EditObjectPointPrefab() {
    return [](engine::Transform* parent) {
        auto* button = engine::ui::CreateButton("EditObjectPoint", parent, {120, 120});
        button->GetGameObject()->AddComponent<EditObjectPoint>();
        return button->GetGameObject();
    };
}

}  // namespace Room
