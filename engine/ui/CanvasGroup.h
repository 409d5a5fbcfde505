#pragma once
// Alpha and input switches for a whole subtree. Nested groups multiply their alpha and AND their flags, up to
// and including a group that ignores its parents. A group with blocksRaycasts = false lets the pointer
// through to whatever lies below; alpha never decides hits (a fully transparent group still blocks).

#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
  public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);  // clamped to 0..1 (NaN becomes 0)
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

  private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The combined effect of every enabled group on an object and its ancestors.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const GameObject* object);

}  // namespace engine::ui
