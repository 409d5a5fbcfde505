/*
 * Stateless arithmetic for moving, turning and timing a sticker reveal. Ease turns raw progress
 * into the blend factor that ScreenPointAt takes, and WithSpin adds the turn. ParticleSpans is the
 * step that reads scene objects; its plain spans feed VfxLifetimeSeconds, which needs no scene.
 */
#include "game/Popups/Shop/StickerRevealMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Cube::Popups::Shop::RevealMath {

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec3 ScreenPointAt(glm::vec3 start, glm::vec3 target, float e, float arcHeight) {
    glm::vec3 point = start + (target - start) * e;
    // The sine is 0 at e = 0 and practically 0 at e = 1, so both ends stay put. With arcHeight
    // 100, e = 0.5 lifts the point by the full 100.
    point.y += std::sin(e * std::numbers::pi_v<float>) * arcHeight;
    return point;
}

glm::quat WithSpin(const glm::quat& rotation, float degrees, std::optional<glm::vec3> worldAxis) {
    // Any spin that is not exactly nothing turns, however small.
    if (!(std::abs(degrees) > std::numeric_limits<float>::denorm_min())) return rotation;
    if (worldAxis) {
        // Normalizing a vector of almost no length would divide by about zero and spread NaN into
        // the rotation, so such an axis becomes zero first.
        const glm::vec3 axis =
            glm::length(*worldAxis) < 0.00001f ? glm::vec3(0.0f) : glm::normalize(*worldAxis);
        return engine::AngleAxis(degrees, axis) * rotation;
    }
    return rotation * engine::AngleAxis(degrees, {0.0f, 1.0f, 0.0f});
}

float VfxLifetimeSeconds(const std::vector<ParticleSpan>& systems) {
    if (systems.empty()) return 5.0f;
    float longest = 0.0f;
    for (const ParticleSpan& s : systems)
        longest = std::max(longest, s.startDelayMax + s.duration + s.startLifetimeMax);
    // A span with delay 1, duration 2 and particle life 1.5 gives 4.5 + 0.3 = 4.8 s; one of 0.1 s
    // in all is raised to 0.5.
    return std::max(longest + 0.3f, 0.5f);
}

std::vector<ParticleSpan> ParticleSpans(const engine::GameObject& object) {
    std::vector<ParticleSpan> spans;
    for (const engine::ParticleSystem* system :
         object.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        const auto& main = system->Main();
        spans.push_back({main.startDelay.Max(), main.duration, main.startLifetime.Max()});
    }
    return spans;
}

}  // namespace Cube::Popups::Shop::RevealMath
