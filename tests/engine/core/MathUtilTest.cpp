/*
 * Pins the rotation order and the edge cases of the Euler and axis-angle helpers by rotating known
 * axes and comparing the results within a tolerance. Two quaternions are compared through the
 * absolute value of their dot product, because q and -q are the same rotation; for unit
 * quaternions 1 then means equal.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"

using namespace engine;

namespace {
// Compares each component on its own, so a failure shows which axis is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

TEST(MathUtil, EulerAppliesZThenXThenY) {
    const glm::vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
    ExpectNear(EulerDegreesToQuat({0, 90, 0}) * forward, right, "yaw turns forward to the right");
    ExpectNear(EulerDegreesToQuat({90, 0, 0}) * forward, -up, "pitch 90 looks down");
    ExpectNear(EulerDegreesToQuat({0, 0, 90}) * right, up, "roll turns right to up");
    // z first (right -> up), then x (up -> forward); the other orders end elsewhere.
    ExpectNear(EulerDegreesToQuat({90, 0, 90}) * right, forward, "z before x");
    // x first (forward -> down), then y (down stays down).
    ExpectNear(EulerDegreesToQuat({90, 90, 0}) * forward, -up, "x before y");
}

TEST(MathUtil, EulerRoundTrips) {
    // At an x of 90 or 270 the y and z turns share one axis, so many triples describe the same
    // rotation. The loop therefore compares rotations, not angles.
    const glm::vec3 cases[] = {{0, 0, 0},     {10, 20, 30}, {350, 45, 270},
                               {30, 200, 10}, {90, 30, 0},  {270, 0, 0}};
    for (const auto& angles : cases) {
        const glm::vec3 back = QuatToEulerDegrees(EulerDegreesToQuat(angles));
        const glm::quat a = EulerDegreesToQuat(angles), b = EulerDegreesToQuat(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << angles.x << "," << angles.y << "," << angles.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    ExpectNear(QuatToEulerDegrees(EulerDegreesToQuat({10, 20, 30})), {10, 20, 30}, "plain angles come back");
}

TEST(MathUtil, EulerMatchesTheAxisRotationsAndIsExactOnHalfTurns) {
    const glm::vec3 cases[] = {{0, 0, 0},      {90, 0, 0},   {-90, 0, 0},   {0, 180, 0},   {0, 0, 270},
                               {450, -90, 90}, {-720, 0, 0}, {37.5f, 0, 0}, {90, 10, -90}, {1e7f, 0, 0}};
    for (const auto& d : cases) {
        const glm::vec3 r = glm::radians(d);
        // The rightmost factor acts first, which makes this z, then x, then y.
        const glm::quat expected = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                                   glm::angleAxis(r.z, glm::vec3(0, 0, 1));
        const glm::quat q = EulerDegreesToQuat(d);
        EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-5f) << d.x << "," << d.y << "," << d.z;
    }
    // Half turns leave no rounding crumb in the quaternion (the trigonometry gives cos(pi/2) = -4e-8).
    const glm::quat half = EulerDegreesToQuat({0, 180, 0});
    // The half angle is 90 degrees, with w as its cosine and y as its sine, so both are compared
    // exactly.
    EXPECT_EQ(half.w, 0.0f);
    EXPECT_EQ(half.y, 1.0f);
}

TEST(MathUtil, AngleAxisWithZeroAxisIsIdentity) {
    // A zero axis has no direction, and dividing by its length would give NaN.
    const glm::quat q = AngleAxis(45.0f, glm::vec3(0));
    EXPECT_FLOAT_EQ(q.w, 1.0f);
    ExpectNear(AngleAxis(90.0f, {0, 2, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}, "axis is normalised");
}
