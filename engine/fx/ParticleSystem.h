#pragma once
// A simple particle emitter: particles start at the object's world position with a random direction, live
// for the start lifetime and are drawn as camera-facing billboards (position, size, colour).
//
// The main module follows the usual emitter model: a system runs `duration` seconds after a `startDelay`,
// then starts over when it loops; otherwise it stops emitting and stays playing until its last particle has
// died. It runs on scaled time unless `useUnscaledTime` is set (effects shown while the game is paused).
// Deactivating the object stops and clears it; with `playOnAwake` it starts on the first frame after it is
// enabled (so code that adds the component can still set it up), unless Play or Stop came first.

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneManager;
class Texture;

// A constant, or a range drawn uniformly per use.
struct MinMaxValue {
    enum class Mode { Constant, TwoConstants };
    Mode mode = Mode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;  // the constant in Constant mode

    static MinMaxValue Constant(float value) { return {Mode::Constant, value, value}; }
    static MinMaxValue Range(float a, float b) { return {Mode::TwoConstants, a < b ? a : b, a < b ? b : a}; }
    float Constant() const { return constantMax; }
    // The largest value it can give (what "how long can this take" questions need).
    float Max() const { return constantMax; }
    // A value: the constant, or uniform in the range through the engine's random source.
    float Draw() const;
};

struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one pass (at least 0.05)
    bool loop = true;
    MinMaxValue startDelay = MinMaxValue::Constant(0.0f);
    MinMaxValue startLifetime = MinMaxValue::Constant(5.0f);
    MinMaxValue startSpeed = MinMaxValue::Constant(5.0f);
    MinMaxValue startSize = MinMaxValue::Constant(1.0f);
    glm::vec4 startColor{1.0f};
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each pass
    int count = 0;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleRenderSettings {
    int sortingLayer = kSortingLayerDefault;
    int sortingOrder = 0;
    const Texture* texture = nullptr;  // null: a plain round dot
};

struct Particle {
    glm::vec3 position{0.0f};  // world space
    glm::vec3 velocity{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

// What the renderer draws for one particle.
struct ParticleBillboard {
    glm::vec3 position{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
    int sortingLayer = kSortingLayerDefault;
    int sortingOrder = 0;
    const Texture* texture = nullptr;
};

class ParticleSystem : public Component {
  public:
    ParticleMainModule& Main() { return main; }
    const ParticleMainModule& Main() const { return main; }
    ParticleEmissionModule& Emission() { return emission; }
    ParticleRenderSettings& Render() { return render; }
    // Radius of the sphere particles start in (0: all at the object's position).
    float ShapeRadius() const { return shapeRadius; }
    void SetShapeRadius(float value) { shapeRadius = value > 0.0f ? value : 0.0f; }

    // Starts this system (and the active systems below it) unless it is already playing.
    void Play(bool withChildren = true);
    // Stops emitting; particles alive live out their lifetime (clear them too with `clear`).
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // From Play until Stop, or for a system that does not loop, until its pass and its particles are over.
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing && !finishedEmitting; }
    // Playing or with particles alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    // Seconds into the current pass (the start delay not counted).
    float SystemTime() const { return time; }

    // Moves the system on by `seconds` as a frame would (Update calls it with the frame delta).
    void Simulate(float seconds);

    const std::vector<Particle>& Particles() const { return particles; }
    std::size_t ParticleCount() const { return particles.size(); }
    void AppendBillboards(std::vector<ParticleBillboard>& out) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void PlaySelf();
    void Emit(int count);
    float Duration() const;

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleRenderSettings render;
    float shapeRadius = 0.0f;

    std::vector<Particle> particles;
    bool playing = false;
    bool finishedEmitting = false;
    float delayLeft = 0.0f;
    float time = 0.0f;
    float emitCarry = 0.0f;
    bool autoPlayDue =
        false;              // enabled: plays on its first frame if `playOnAwake` (set up after AddComponent)
    bool freshPass = true;  // the pass has just begun: events at its time 0 are still due
};

// The billboards of every active and enabled particle system in the active and persistent scenes of
// `scenes` (the current manager when null), in scene order.
void CollectParticleBillboards(std::vector<ParticleBillboard>& out, const SceneManager* scenes = nullptr);

}  // namespace engine
