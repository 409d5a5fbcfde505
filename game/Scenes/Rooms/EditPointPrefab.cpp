/*
 * Makes edit points: a round button with its animator, its two sprites and a press handler that
 * calls the point. One internal builder serves the three public entries, which differ in where the
 * animations come from: a direct build creates its own controller, while the two prefab entries
 * create it once and share it between the copies.
 */
#include "game/Scenes/Rooms/EditPointPrefab.h"

#include <memory>

#include "engine/fx/AnimationClip.h"
#include "engine/fx/Animator.h"
#include "engine/fx/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreRoom/EditPoint/EditObjectPoint.h"
#include "game/Scenes/Rooms/RoomUiSprites.h"

namespace game {

namespace {

// Idle holds the point at its size; active pulses it 1 -> 1.15 -> 1 every 0.8 s.
std::shared_ptr<const engine::AnimatorController> PointAnimations() {
    // The single key at scale 1 matters when a point leaves the pulse halfway: idle brings it back
    // to its size instead of leaving it enlarged.
    auto idle = std::make_shared<engine::AnimationClip>(Room::IdleEditorPointAnimation, 0.1f);
    idle->AddTrack(engine::AnimationTrack::UniformScale("", {{0.0f, 1.0f}}));
    auto active = std::make_shared<engine::AnimationClip>(Room::ActiveEditorPointAnimation, 0.8f,
                                                          engine::AnimationWrap::Loop);
    // The empty path targets the animator's own object. The last key equals the first, so the loop
    // restarts without a jump.
    active->AddTrack(engine::AnimationTrack::UniformScale("", {{0.0f, 1.0f}, {0.4f, 1.15f}, {0.8f, 1.0f}}));
    auto controller = std::make_shared<engine::AnimatorController>("EditPointAnimator");
    controller->AddState(Room::IdleEditorPointAnimation, idle);
    controller->AddState(Room::ActiveEditorPointAnimation, active);
    return controller;
}

// Takes the controller from outside so that copies can share it; it is const, and each point has
// its own Animator to play it.
engine::GameObject* Build(engine::Transform* parent,
                          const std::shared_ptr<const engine::AnimatorController>& anim) {
    auto normal = RoomUiSprite("edit_point");
    engine::ui::Button* button =
        engine::ui::CreateButton("EditObjectPoint", parent, {kEditPointSize, kEditPointSize}, {}, normal);
    engine::GameObject* root = button->GetGameObject();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(anim);
    auto* point = root->AddComponent<Room::EditObjectPoint>();
    point->NormalSprite = normal;
    point->DisabledSprite = RoomUiSprite("edit_point_done");
    // CreateButton puts the image on the button's own object, so the point changes the same
    // picture that takes the taps.
    point->SpriteRenderer = engine::Ref<engine::ui::Image>(root->GetComponent<engine::ui::Image>());
    point->Animator = engine::Ref<engine::Animator>(animator);
    button->OnClick().AddListener([self = engine::Ref<Room::EditObjectPoint>(point)] {
        if (self) self->OnPressed();
    });
    return root;
}

}  // namespace

engine::GameObject* BuildEditPoint(engine::Transform* parent) {
    return Build(parent, PointAnimations());
}

// The factory's closure owns the animations and keeps them alive as long as it exists. They are
// made when EditPointPrefab is called, not once for each copy.
engine::PrefabFactory EditPointPrefab() {
    return [anim = PointAnimations()](engine::Transform* parent) { return Build(parent, anim); };
}

// Can be called again: when the name is already registered it returns before building any
// animations, and the earlier registration stays.
void RegisterEditPointPrefab() {
    if (engine::Prefabs::Has(kEditPointPrefab)) return;
    engine::Prefabs::Register(kEditPointPrefab, [anim = PointAnimations()](engine::Transform* parent) {
        return Build(parent, anim);
    });
}

}  // namespace game
