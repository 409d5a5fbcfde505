/*
 * Checks the transform hierarchy: how local values combine into world values, what reparenting
 * keeps, and how siblings and paths are looked up. Objects are created directly in the active
 * scene of a local manager, so no current manager has to be set. Most numbers can be worked out by
 * hand as scale, then rotation, then translation, from child to parent. Invalid requests, such as
 * a cycle or a child index out of range, must log an error and leave the hierarchy as it was.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
// A quaternion and its negative describe the same rotation, so the components are not compared
// directly. For unit quaternions the dot product is 1 or -1 exactly when the rotations match, and
// the absolute value accepts both.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, const std::string& what) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << what;
}

struct TransformFixture : ::testing::Test {
    SceneManager scenes;
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return scenes.ActiveScene().CreateGameObject(name, parent)->GetTransform();
    }
};

}  // namespace

TEST_F(TransformFixture, WorldValuesComposeThroughParents) {
    Transform* parent = Make("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("child", parent);
    // Worked through the parent: (0, 0, 1) scaled by 2 is (0, 0, 2), turned 90 degrees about y it
    // is (2, 0, 0), and adding (10, 0, 0) gives (12, 0, 0).
    child->SetLocalPosition({0, 0, 1});

    ExpectNear(child->Position(), {12, 0, 0}, "forward of a parent turned right is +x, scaled by 2");
    ExpectNear(child->Forward(), {1, 0, 0}, "child forward follows the parent");
    ExpectNear(child->LossyScale(), {2, 2, 2}, "lossy scale");
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3}, "round trip");
    // glm matrices are stored by column, so index 3 is the translation column.
    ExpectNear(glm::vec3(child->LocalToWorldMatrix()[3]), child->Position(), "matrix translation");

    // The inverse path: (10, 5, 0) minus the parent's (10, 0, 0) is (0, 5, 0), the turn about y
    // leaves it alone, and dividing by the scale of 2 gives 2.5.
    child->SetPosition({10, 5, 0});
    ExpectNear(child->LocalPosition(), {0, 2.5f, 0}, "SetPosition goes through the parent");
    child->SetRotation(glm::quat(1, 0, 0, 0));
    // World rotation is parent times local, so the local rotation must have become the inverse of
    // the parent's for the product to be the identity.
    ExpectSameRotation(parent->Rotation() * child->LocalRotation(), glm::quat(1, 0, 0, 0), "SetRotation");
}

TEST_F(TransformFixture, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform* a = Make("a");
    a->SetLocalPosition({1, 2, 3});
    a->SetLocalEulerAngles({0, 0, 90});
    a->SetLocalScale({2, 4, 1});
    for (bool stays : {true, false}) {
        Transform* t = Make("t");
        t->SetLocalPosition({5, 0, 0});
        t->SetLocalEulerAngles({30, 0, 0});
        t->SetLocalScale({2, 2, 2});
        const glm::vec3 worldPos = t->Position();
        const glm::quat worldRot = t->Rotation();
        // With stays true the local position is recomputed: (5, 0, 0) minus (1, 2, 3) is (4, -2,
        // -3), turned back by 90 degrees about z it is (-2, -4, -3), and divided by (2, 4, 1) it
        // is (-1, -1, -3). With stays false the local numbers are left alone and the object moves
        // in the world.
        t->SetParent(a, stays);
        EXPECT_EQ(t->GetParent(), a);
        if (stays) {
            ExpectNear(t->Position(), worldPos, "world position kept");
            ExpectSameRotation(t->Rotation(), worldRot, "world rotation kept");
            // A z-rotated parent scaled (2,4,1) is not a plain scale for the child: only the size along
            // the child's own z is exact; check it comes out of the parent's z.
            EXPECT_NEAR(t->LocalScale().z, 2.0f, 1e-4f);
        } else {
            ExpectNear(t->LocalPosition(), {5, 0, 0}, "local position kept");
            ExpectNear(t->LocalScale(), {2, 2, 2}, "local scale kept");
        }
        t->SetParent(nullptr, true);
        EXPECT_EQ(t->GetParent(), nullptr);
        // Checked only for the first mode, as in the second the object had already moved in the
        // world when it was attached.
        if (stays) ExpectNear(t->Position(), worldPos, "back at the root, same place");
    }
}

TEST_F(TransformFixture, SetParentUnderZeroScaleGivesNoNaN) {
    Transform* parent = Make("parent");
    parent->SetLocalScale({0, 0, 0});
    Transform* t = Make("t");
    t->SetLocalPosition({1, 1, 1});
    // Keeping the world pose means undoing the parent's scale, and a scale of 0 has no inverse.
    // The call must cope with that without leaving NaN in the local values.
    t->SetParent(parent, true);
    const glm::vec3 p = t->LocalPosition(), s = t->LocalScale();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(std::isnan(p[i]));
        EXPECT_FALSE(std::isnan(s[i]));
    }
}

TEST_F(TransformFixture, RefusesCycles) {
    ScopedLogCapture capture;
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    // The new parent is a grandchild of "a", so the check has to look at the whole chain of
    // ancestors. The next line tries the shortest cycle, an object under itself. Each refusal logs
    // one error, hence the count of 2.
    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(TransformFixture, SiblingOrderAndFind) {
    Transform* root = Make("root");
    Transform* x = Make("x", root);
    Transform* y = Make("y", root);
    Transform* z = Make("z", root);
    Make("leaf", y);
    EXPECT_EQ(y->GetSiblingIndex(), 1);
    x->SetAsLastSibling();
    EXPECT_EQ(root->Children(), (pool::Vector<Transform*>{y, z, x}));
    // Moving one child keeps the relative order of the others: y, z, x becomes z, y, x.
    z->SetSiblingIndex(0);
    EXPECT_EQ(root->Children(), (pool::Vector<Transform*>{z, y, x}));
    // With three children the last valid index is 2, so 99 means the end of the list.
    z->SetSiblingIndex(99);
    EXPECT_EQ(z->GetSiblingIndex(), 2) << "clamped";

    EXPECT_EQ(root->Find("y"), y);
    // A slash steps down one level per name. If a step has no match, as with "nope" below, the
    // result is null.
    EXPECT_EQ(root->Find("y/leaf")->GetGameObject()->GetName(), "leaf");
    EXPECT_EQ(root->Find("leaf"), nullptr) << "only direct children by plain name";
    EXPECT_EQ(root->Find("nope/leaf"), nullptr);

    // "root" was created first and holds index 0 among the scene's roots, which puts this one at
    // 1.
    Transform* second = Make("second");
    EXPECT_EQ(second->GetSiblingIndex(), 1) << "roots are ordered too";
    second->SetAsFirstSibling();
    EXPECT_EQ(scenes.ActiveScene().RootObjects().front(), second->GetGameObject());

    ScopedLogCapture capture;
    // An index out of range gives null and an error naming the index, not a crash.
    EXPECT_EQ(root->GetChild(7), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GetChild(7)"));
}

TEST_F(TransformFixture, ReparentingChangesActivity) {
    Transform* off = Make("off");
    off->GetGameObject()->SetActive(false);
    Transform* t = Make("t");
    t->SetParent(off);
    EXPECT_FALSE(t->GetGameObject()->ActiveInHierarchy());
    // Moving an active object under an inactive parent counts as a deactivation, just like
    // SetActive(false) on an ancestor. The object's own flag is untouched, so it becomes active
    // again when detached.
    EXPECT_EQ(t->GetGameObject()->DeactivationCount(), 1u);
    t->SetParent(nullptr);
    EXPECT_TRUE(t->GetGameObject()->ActiveInHierarchy());
}
