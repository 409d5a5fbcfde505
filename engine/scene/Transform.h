#pragma once
// Position, rotation and scale in a parent-child tree. Conventions in engine/core/MathUtil.h: x right, y up,
// z forward, left-handed, Euler degrees applied z, then x, then y. World values are computed from the chain
// of parents when asked.

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
  public:
    Transform* GetParent() const { return parent; }
    // Moves under `newParent` (null: to the root of the current scene). With worldPositionStays the world
    // position, rotation and (as far as it can) scale are kept; else the local values are. Refuses a parent
    // inside its own subtree, and a destroyed parent, with an error log. Moving under an object of another
    // scene moves the subtree into that scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    std::size_t ChildCount() const { return children.size(); }
    // Null with an error log when out of range.
    Transform* GetChild(std::size_t index) const;
    const pool::Vector<Transform*>& Children() const { return children; }
    // A direct child by name, or a path of names "a/b/c" down the tree. Null when not found.
    Transform* Find(std::string_view nameOrPath) const;

    // Index among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value) { localPosition = value; }
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value) { localScale = value; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
    // The world scale as far as a vector can tell it (exact without rotated, non-uniformly scaled parents).
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;  // world +z
    glm::vec3 Up() const;       // world +y
    glm::vec3 Right() const;    // world +x

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Rotation only.
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    // Rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& local) const;
    glm::vec3 InverseTransformVector(const glm::vec3& world) const;

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;

    void DetachFromParent();

    Transform* parent = nullptr;
    pool::Vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
};

}  // namespace engine
