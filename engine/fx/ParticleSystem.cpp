/*
 * Simulate drives everything here: it moves and ages the live particles, removes the dead ones,
 * then walks the emission clock across the step and hands the due counts to Emit. Update calls it
 * once per frame after settling any pending automatic start. Play and Stop only switch flags and
 * clocks, so particles already in the air keep moving in later steps whatever `playing` says.
 * Drawing is a separate read: CollectParticleBillboards gathers one billboard per live particle
 * from the enabled systems.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float kMinDuration = 0.05f;
// With the 0.05 s floor on a pass, 1000 passes cover 50 s; time beyond that is dropped.
constexpr int kMaxPassesPerStep = 1000;  // a huge frame on a short looping system must not spin

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

float MinMaxValue::Draw() const {
    // The negated test also catches NaN bounds and a reversed range filled in by hand; both give
    // constantMax.
    if (mode == Mode::Constant || !(constantMax > constantMin)) return constantMax;
    return Random::Range(constantMin, constantMax);
}

float ParticleSystem::Duration() const {
    return std::max(kMinDuration, Finite(main.duration, 5.0f));
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) system->PlaySelf();
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) PlaySelf();  // inactive: only this one
}

void ParticleSystem::PlaySelf() {
    // Cleared even when already playing: an explicit start uses up the pending automatic one, so a
    // later Update does not start the system again.
    autoPlayDue = false;
    if (playing) return;
    playing = true;
    finishedEmitting = false;
    time = 0.0f;
    emitCarry = 0.0f;
    freshPass = true;
    // Drawn once per start, so loop passes after the first have no delay.
    delayLeft = std::max(0.0f, Finite(main.startDelay.Draw(), 0.0f));
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    std::vector<ParticleSystem*> systems{this};
    if (withChildren) systems = GetComponentsInChildren<ParticleSystem>(true);
    for (ParticleSystem* system : systems) {
        system->playing = false;
        system->autoPlayDue = false;
        if (clear) system->particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    std::vector<ParticleSystem*> systems{this};
    if (withChildren) systems = GetComponentsInChildren<ParticleSystem>(true);
    for (ParticleSystem* system : systems) system->particles.clear();
}

void ParticleSystem::OnEnable() {
    autoPlayDue = true;
}

void ParticleSystem::OnDisable() {
    playing = false;
    particles.clear();
}

void ParticleSystem::Update() {
    if (autoPlayDue && main.playOnAwake) PlaySelf();
    autoPlayDue = false;
    Simulate(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    for (Particle& p : particles) {
        p.age += seconds;
        p.position += p.velocity * seconds;
    }
    // Removed before emission, so the places they held count as room under maxParticles in this
    // same step.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing) return;

    float dt = seconds;
    // The delay eats into the step and the rest still emits: 0.3 s left and a 0.5 s step leave 0.2
    // s of emission.
    if (delayLeft > 0.0f) {
        const float used = std::min(delayLeft, dt);
        delayLeft -= used;
        dt -= used;
        if (delayLeft > 0.0f || dt <= 0.0f) return;
    }
    const float duration = Duration();
    // Each turn covers the part of the step that lies in one pass. With duration 5, time 4.9 and
    // dt 0.2, the first turn covers 4.9 to 5.0, the second 0 to 0.1 of the next pass.
    for (int pass = 0; !finishedEmitting && pass < kMaxPassesPerStep; ++pass) {
        const float t0 = time;
        const float t1 = std::min(time + dt, duration);
        if (emission.enabled) {
            // The window excludes t0 except on a fresh pass, so a burst on the border of two steps
            // fires once and one at time 0 is not missed.
            for (const ParticleBurst& burst : emission.bursts)
                if ((freshPass ? burst.time >= t0 : burst.time > t0) && burst.time <= t1) Emit(burst.count);
            emitCarry += std::max(0.0f, Finite(emission.rateOverTime, 0.0f)) * (t1 - t0);
            // A hair of slack so that 10 frames of 0.1 s at 10 per second make 10, not 9, particles.
            const float whole = std::floor(emitCarry + 1.0e-4f);
            // Rate 10 and a 0.25 s step give 2.5: two now, 0.5 carried, then three. The clamp is
            // for the slack, which can round up past the carry.
            emitCarry = std::max(0.0f, emitCarry - whole);
            Emit(static_cast<int>(std::min(whole, 1.0e6f)));
        }
        freshPass = false;
        dt -= t1 - t0;
        time = t1;
        if (time < duration) break;
        if (!main.loop) {
            finishedEmitting = true;
            break;
        }
        time = 0.0f;
        freshPass = true;
        if (dt <= 0.0f) break;
    }
    if (finishedEmitting && particles.empty()) playing = false;
}

void ParticleSystem::Emit(int count) {
    // Negative when maxParticles was lowered below the live count; nothing is emitted then, and no
    // live particle is cut.
    const int room = std::max(0, main.maxParticles) - static_cast<int>(particles.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const glm::vec3 origin = GetTransform() ? GetTransform()->Position() : glm::vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        // A direction uniform on the sphere.
        const float z = Random::Range(-1.0f, 1.0f);
        const float angle = Random::Range(0.0f, 6.2831853f);
        // Radius of the unit sphere's circle at height z, so dir has length 1: z = 0.6 gives r =
        // 0.8.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 dir(r * std::cos(angle), r * std::sin(angle), z);
        Particle p;
        // Offset and velocity share dir, so with a positive speed a particle flies straight away
        // from the origin.
        p.position = origin + dir * (shapeRadius * Random::Value());
        p.velocity = dir * Finite(main.startSpeed.Draw(), 0.0f);
        p.size = std::max(0.0f, Finite(main.startSize.Draw(), 0.0f));
        p.color = main.startColor;
        p.lifetime = Finite(main.startLifetime.Draw(), 0.0f);
        // A zero, negative or non-finite lifetime yields no particle, so fewer than `count` may
        // appear.
        if (p.lifetime > 0.0f) particles.push_back(p);
    }
}

void ParticleSystem::AppendBillboards(std::vector<ParticleBillboard>& out) const {
    for (const Particle& p : particles)
        out.push_back(
            {p.position, p.size, p.color, render.sortingLayer, render.sortingOrder, render.texture});
}

void CollectParticleBillboards(std::vector<ParticleBillboard>& out, const SceneManager* scenes) {
    if (!scenes) scenes = SceneManager::Current();
    if (!scenes) return;
    for (const ParticleSystem* system : scenes->FindObjectsOfType<ParticleSystem>())
        if (system->IsActiveAndEnabled()) system->AppendBillboards(out);
}

}  // namespace engine
