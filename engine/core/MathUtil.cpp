#include "engine/core/MathUtil.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;  // -0.00001 would print as 360
    return d;
}

// The cosine and sine of half the angle. Quarter turns, which most poses are, take their values from a
// table: no trigonometry, and half turns come out exact.
void HalfAngle(float degrees, float& c, float& s) {
    const float quarters = degrees / 90.0f;
    if (std::abs(quarters) < 1e6f && quarters == static_cast<float>(static_cast<int>(quarters))) {
        constexpr float h = 0.70710678118654752f;
        static constexpr float table[8][2] = {{1, 0},  {h, h},   {0, 1},  {-h, h},
                                              {-1, 0}, {-h, -h}, {0, -1}, {h, -h}};
        int eighth = static_cast<int>(quarters) % 8;
        if (eighth < 0) eighth += 8;
        c = table[eighth][0];
        s = table[eighth][1];
        return;
    }
    const float half = glm::radians(degrees) * 0.5f;
    c = std::cos(half);
    s = std::sin(half);
}
}  // namespace

glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
    float cx, sx, cy, sy, cz, sz;
    HalfAngle(degrees.x, cx, sx);
    HalfAngle(degrees.y, cy, sy);
    HalfAngle(degrees.z, cz, sz);
    const glm::quat qx(cx, sx, 0.0f, 0.0f);  // (w, x, y, z)
    const glm::quat qy(cy, 0.0f, sy, 0.0f);
    const glm::quat qz(cz, 0.0f, 0.0f, sz);
    return qy * qx * qz;
}

glm::vec3 QuatToEulerDegrees(const glm::quat& rotation) {
    // For R = Ry * Rx * Rz: m12 = -sin x, m02/m22 give y, m10/m11 give z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    const float sx = -at(1, 2);
    float x, y, z;
    if (std::abs(sx) > 0.99999f) {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    } else {
        x = std::asin(sx);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    const float len = glm::length(axis);
    if (!(len > 1e-8f)) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

}  // namespace engine
