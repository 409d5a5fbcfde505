#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A point of the quad given in its own unit square (s right, t up), and its texture coordinate.
UIVertex Lerp(const UIQuad& q, float s, float t) {
    glm::vec2 bl = q.corners[0], tl = q.corners[1], br = q.corners[3];
    glm::vec2 p = bl + s * (br - bl) + t * (tl - bl);
    glm::vec2 uv{q.uvRect.x + s * (q.uvRect.z - q.uvRect.x), q.uvRect.y + t * (q.uvRect.w - q.uvRect.y)};
    return {p, uv};
}

// Where a ray from the square's centre at `angle` (radians, counter-clockwise from +s) leaves the square.
glm::vec2 BoundaryPoint(float angle) {
    glm::vec2 d{std::cos(angle), std::sin(angle)};
    float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2{0.5f, 0.5f} + d * k;
}

float StartAngle(FillOrigin origin) {
    constexpr float kPi = 3.14159265358979f;
    switch (origin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return kPi * 0.5f;
        case FillOrigin::Left:
            return kPi;
        case FillOrigin::Bottom:
            break;
    }
    return -kPi * 0.5f;
}

}  // namespace

void UIQuadTriangles(const UIQuad& quad, std::vector<UIVertex>& out) {
    bool radial = quad.filled && quad.fillMethod == ImageFillMethod::Radial360;
    if (!radial || quad.fillAmount >= 1) {
        UIVertex bl = Lerp(quad, 0, 0), tl = Lerp(quad, 0, 1), tr = Lerp(quad, 1, 1), br = Lerp(quad, 1, 0);
        out.insert(out.end(), {bl, tl, tr, bl, tr, br});
        return;
    }
    if (!(quad.fillAmount > 0)) return;  // also NaN

    // A fan around the centre. The corners crossed by the sweep are added as fan points, so every
    // triangle's outer edge lies on one side of the quad and the cut is exact.
    constexpr float kQuarter = 3.14159265358979f * 0.5f;
    float start = StartAngle(quad.fillOrigin);
    float sweep = quad.fillAmount * 4 * kQuarter * (quad.fillClockwise ? -1.f : 1.f);
    std::vector<float> angles{start};
    // Corners sit at odd multiples of 45 degrees.
    float step = quad.fillClockwise ? -kQuarter : kQuarter;
    float firstCorner =
        (std::floor((start - kQuarter * 0.5f) / kQuarter) + (quad.fillClockwise ? 0.f : 1.f)) * kQuarter +
        kQuarter * 0.5f;
    for (float a = firstCorner; quad.fillClockwise ? a > start + sweep : a < start + sweep; a += step) {
        if (a != start) angles.push_back(a);
    }
    angles.push_back(start + sweep);

    UIVertex centre = Lerp(quad, 0.5f, 0.5f);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        glm::vec2 a = BoundaryPoint(angles[i]), b = BoundaryPoint(angles[i + 1]);
        out.push_back(centre);
        out.push_back(Lerp(quad, a.x, a.y));
        out.push_back(Lerp(quad, b.x, b.y));
    }
}

}  // namespace engine
