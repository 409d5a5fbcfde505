#pragma once
// The sums of the sticker reveal's screen-space motion, free of any scene so they can be checked alone.
// Screen points are (pixel x, pixel y, depth in front of the camera).

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace Cube::Popups::Shop::RevealMath {

// The motion's ease, 3t² − 2t³, for t clamped to [0, 1].
float Ease(float t);

// The screen point at ease `e`: the straight blend from start to target, lifted on y by sin(e·π)·arc.
glm::vec3 ScreenPointAt(glm::vec3 start, glm::vec3 target, float e, float arcHeight);

// `rotation` with a spin of `degrees` composed: about a world axis on the left (an axis shorter than
// 0.00001 spins about nothing), or, without an axis, about the object's own up axis on the right. No spin
// at all while |degrees| is not above the smallest positive float.
glm::quat WithSpin(const glm::quat& rotation, float degrees, std::optional<glm::vec3> worldAxis);

// One particle system's part of an effect's life: its longest start delay, its duration and its longest
// particle life.
struct ParticleSpan {
    float startDelayMax = 0.0f;
    float duration = 0.0f;
    float startLifetimeMax = 0.0f;
};

// How long an effect lives: 5 s without particle systems; else its longest span plus 0.3 s, at least 0.5 s.
float VfxLifetimeSeconds(const std::vector<ParticleSpan>& systems);

// The spans of every particle system in `object`, inactive children included.
std::vector<ParticleSpan> ParticleSpans(const engine::GameObject& object);

}  // namespace Cube::Popups::Shop::RevealMath
