/*
 * Folds the enabled groups on an object and its ancestors into one alpha and two flags, walking
 * upward from the object itself.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float value) {
    alpha = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
}

GroupState EffectiveGroupState(const GameObject* object) {
    GroupState state;
    for (const GameObject* go = object; go; go = go->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled()) continue;
            state.alpha *= group->Alpha();
            state.interactable = state.interactable && group->Interactable();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
            // Only noted here, so the other groups on this same object still count before the walk
            // ends.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) break;
    }
    return state;
}

}  // namespace engine::ui
