/*
 * Works on the direct children of this component's transform. The four lock methods share one walk
 * and differ only in the flag they set, while Clear and GetCubesCount take the raw child list, so
 * a child without a CubeObject is removed and counted too.
 */
#include "game/CoreGame/Cube/CubesContainer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/CoreGame/Cube/CubeObject.h"

namespace Cube {

namespace {

// Skips children without a CubeObject. The walk goes by index, so fn must not add or remove
// children.
template <class Fn>
void ForEachPiece(engine::Transform* root, Fn&& fn) {
    if (!root) return;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (auto* cube = root->GetChild(i)->GetGameObject()->GetComponent<CoreGame::Cube::CubeObject>())
            fn(*cube);
}

}  // namespace

void CubesContainer::LockClick() {
    ForEachPiece(GetTransform(), [](CoreGame::Cube::CubeObject& c) { c.SetLocked(true); });
}

void CubesContainer::UnlockClick() {
    ForEachPiece(GetTransform(), [](CoreGame::Cube::CubeObject& c) { c.SetLocked(false); });
}

void CubesContainer::TutorLockClick() {
    ForEachPiece(GetTransform(), [](CoreGame::Cube::CubeObject& c) { c.SetTutorLocked(true); });
}

void CubesContainer::TutorUnlockClick() {
    ForEachPiece(GetTransform(), [](CoreGame::Cube::CubeObject& c) { c.SetTutorLocked(false); });
}

void CubesContainer::ShuffleToys() {
    // The engine has no rigid bodies; pieces move by tweens only.
}

void CubesContainer::Clear() {
    engine::Transform* root = GetTransform();
    while (root->ChildCount() > 0) {
        engine::Transform* child = root->GetChild(root->ChildCount() - 1);
        // Detaching lowers ChildCount, so the loop advances without relying on DestroyImmediate to
        // unlink the child.
        child->SetParent(nullptr, true);
        engine::Object::DestroyImmediate(child->GetGameObject());
    }
}

int CubesContainer::GetCubesCount() const {
    return static_cast<int>(GetTransform()->ChildCount());
}

}  // namespace Cube
