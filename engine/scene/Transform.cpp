/*
 * Places objects in a tree and converts positions, directions and scales between local and world
 * space. Only values relative to the parent are stored, so a world read recurses up the parent
 * chain on each call, and the world setters convert into the parent's space before storing. Each
 * link is held on two sides, as the parent pointer and as an entry in the parent's child list, or
 * in the scene's roots when there is no parent. SetParent changes both sides together, calls the
 * component hooks before and after, and then has the scene manager refresh the active state.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// A divisor within 1e-12 of zero gives 0 instead of infinity or NaN, so an axis flattened by a
// zero scale converts back to 0.
float SafeDivide(float a, float b) {
    return std::abs(b) > 1e-12f ? a / b : 0.0f;
}
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

template <class List, class T>
int IndexOf(const List& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// `index` is the place in the finished list, because the item is taken out before the clamp. In a
// list of 4, index 9 becomes 3, the last place, and a negative index becomes 0.
template <class List, class T>
void MoveTo(List& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}

}  // namespace

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent) t = t->parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(std::size_t index) const {
    if (index >= children.size()) {
        Log::Error("GetChild(" + std::to_string(index) + ") on \"" + GetGameObject()->GetName() +
                   "\", which has " + std::to_string(children.size()) + " children");
        return nullptr;
    }
    return children[index];
}

// Takes the first child that matches each name and never goes back: if two children are called "a"
// and only the second holds "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" finds the same as "a/b", while "" and "/" never
        // leave this transform and end as null.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : at->children)
            if (child->GetGameObject()->GetName() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// Afterwards the transform is in no child list and not among the roots, so a caller that keeps the
// object must link it again, as SetParent does.
void Transform::DetachFromParent() {
    if (parent) {
        // From the back: clearing a parent goes last child first, and that is O(1) each then.
        auto& list = parent->children;
        const auto it = std::find(list.rbegin(), list.rend(), this);
        // base() of a reverse iterator points one past its element, hence the step with std::next
        // before erasing.
        if (it != list.rend()) list.erase(std::next(it).base());
        parent = nullptr;
    } else {
        GetGameObject()->GetScene()->RemoveRoot(GetGameObject());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = GetGameObject();
    if (newParent == parent || self->dying) return;
    // IsChildOf is true for the transform itself too, so this also refuses self-parenting. A cycle
    // would leave Root and the recursive world reads without an end.
    if (newParent && (newParent->IsChildOf(this) || newParent->GetGameObject()->dying)) {
        Log::Error("SetParent: \"" + newParent->GetGameObject()->GetName() + "\" cannot be the parent of \"" +
                   self->GetName() + "\"");
        return;
    }
    // By index: a hook may add a component, never remove one at once (destruction waits for the frame's end).
    for (std::size_t i = 1; i < self->components.size(); ++i)
        if (Component* c = self->components[i].get(); c && !c->destroyed) c->OnBeforeParentChange();
    // Read after the hooks, so that any move they make counts, and before detaching, because these
    // reads need the old parent chain.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    DetachFromParent();
    Scene* target = newParent ? newParent->GetGameObject()->GetScene() : self->GetScene();
    if (target != self->GetScene()) self->GetScene()->Manager().MoveToScene(self, *target);
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    else
        target->roots.push_back(self);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divided per axis: a world scale of 6 under a parent scale of 2 is stored as 3.
        localScale = parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale;
    }
    for (std::size_t i = 1; i < self->components.size(); ++i)
        if (Component* c = self->components[i].get(); c && !c->destroyed)
            c->OnParentChanged(worldPositionStays);
    // A root has no parent that could switch it off, so it passes true.
    const bool parentActive = parent ? parent->GetGameObject()->ActiveInHierarchy() : true;
    target->Manager().RefreshHierarchy(self, parentActive, true);
}

int Transform::GetSiblingIndex() const {
    if (parent) return IndexOf(parent->children, this);
    return IndexOf(GetGameObject()->GetScene()->roots, static_cast<const GameObject*>(GetGameObject()));
}

void Transform::SetSiblingIndex(int index) {
    if (parent)
        MoveTo(parent->children, this, index);
    else
        MoveTo(GetGameObject()->GetScene()->roots, GetGameObject(), index);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in MoveTo to turn this large index into the last place.
    SetSiblingIndex(1 << 30);
}

void Transform::SetLocalRotation(const glm::quat& value) {
    // Rotations made from angles are unit already; only drifted or raw ones pay for the square root.
    const float lengthSquared = glm::dot(value, value);
    localRotation = std::abs(lengthSquared - 1.0f) < 1e-6f ? value : glm::normalize(value);
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEulerDegrees(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = EulerDegreesToQuat(degrees);
}

glm::vec3 Transform::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

// Solves world = parent * local for local: under a parent turned 90 degrees about y, a world turn
// of 120 about y is stored as 30. Normalizing keeps rounding drift from building up.
void Transform::SetRotation(const glm::quat& world) {
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEulerDegrees(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerDegreesToQuat(degrees));
}

// Either order gives the same result, since the stored position is in the parent's space and does
// not depend on this object's own rotation.
void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    // The diagonal of the world matrix with the world rotation taken out.
    const glm::mat3 m(LocalToWorldMatrix());
    // For a root this leaves exactly localScale. Rotated, unevenly scaled parents also produce
    // shear off the diagonal, which is dropped here.
    const glm::mat3 s = glm::mat3_cast(glm::inverse(Rotation())) * m;
    return {s[0][0], s[1][1], s[2][2]};
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}

// Applied right to left: scale, then rotation, then translation. With position 5, scale 2 and no
// rotation, local x 1 lands at 7.
glm::mat4 Transform::LocalMatrix() const {
    return glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
           glm::scale(glm::mat4(1.0f), localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Inverts the whole chain at once, so it needs a non-zero scale at each level, unlike
// InverseTransformPoint.
glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

// The inverses undo one level at a time, so a zero scale gives 0 instead of NaN.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // The recursion reaches the root first and comes back down, undoing translation, rotation and
    // scale in that order at each level: (7 - 5) / 2 gives 1 again.
    const glm::vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return SafeDivide(glm::inverse(localRotation) * (inParent - localPosition), localScale);
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    // The w of 0 cancels the translation column of the matrix.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
    const glm::vec3 inParent = parent ? parent->InverseTransformVector(world) : world;
    return SafeDivide(glm::inverse(localRotation) * inParent, localScale);
}

}  // namespace engine
