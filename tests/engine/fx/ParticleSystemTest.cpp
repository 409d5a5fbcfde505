/*
 * Steps particle systems frame by frame and checks how many particles are alive, when a system
 * stops, and what reaches the billboards. The fixture's systems emit 10 particles a second with a
 * life of 0.5 s, so a frame of 0.1 s adds one and a running system settles at five. They don't
 * play on awake, so a test starts them with Play, which also reaches active children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystem* AddSystem(GameObject* object, float duration, bool loop) {
        auto* system = object->AddComponent<ParticleSystem>();
        system->Main().playOnAwake = false;
        system->Main().duration = duration;
        system->Main().loop = loop;
        system->Main().startLifetime = MinMaxValue::Constant(0.5f);
        system->Emission().rateOverTime = 10.0f;
        return system;
    }

    testing::HeadlessEngine engine{{.framesPerSecond = 10.0}};
};

TEST_F(ParticleSystemTest, MainModuleReadsGiveTheLongestValues) {
    // What an effect's lifetime is computed from: start delay max + duration + start lifetime max.
    auto* system = GameObject::Create("Sparkle")->AddComponent<ParticleSystem>();
    ParticleMainModule& main = system->Main();
    main.duration = 1.5f;
    // The bounds come larger first, so Max has to compare them instead of taking the second.
    main.startDelay = MinMaxValue::Range(0.4f, 0.1f);
    main.startLifetime = MinMaxValue::Range(0.2f, 0.8f);
    EXPECT_FLOAT_EQ(main.startDelay.Max(), 0.4f);
    EXPECT_FLOAT_EQ(main.startLifetime.Max(), 0.8f);
    EXPECT_FLOAT_EQ(MinMaxValue::Constant(2.0f).Max(), 2.0f);
    // Draws are random, so the bounds are checked over many of them.
    for (int i = 0; i < 50; ++i) {
        const float v = main.startLifetime.Draw();
        EXPECT_GE(v, 0.2f);
        EXPECT_LE(v, 0.8f);
    }
}

TEST_F(ParticleSystemTest, ANonLoopingSystemPlaysItsDelayAndDurationThenStopsWhenItsParticlesDie) {
    ParticleSystem* system = AddSystem(GameObject::Create("Burst"), 1.0f, false);
    system->Main().startDelay = MinMaxValue::Constant(0.3f);
    system->Emission().bursts = {{0.0f, 5}};
    system->Play();
    // Counts as playing from the start, even though the delay has yet to pass.
    EXPECT_TRUE(system->IsPlaying());
    engine.Step(2);  // within the delay
    EXPECT_EQ(system->ParticleCount(), 0u);
    engine.Step(2);  // 0.1 s past the delay: the burst and one particle of the rate
    EXPECT_EQ(system->ParticleCount(), 6u);
    engine.Step(9);  // 1.3 s: the pass is over, the last particles still live
    // Emission ends at 0.3 + 1.0 = 1.3 s, but the system goes on playing until its last particles
    // are gone.
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    // 0.6 s outlasts the 0.5 s life of the youngest particle, after which the system stops by
    // itself.
    engine.Step(6);
    EXPECT_EQ(system->ParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, AtTimeScaleZeroOnlyUnscaledSystemsRun) {
    ParticleSystem* scaled = AddSystem(GameObject::Create("Scaled"), 1.0f, true);
    ParticleSystem* confetti = AddSystem(GameObject::Create("Confetti"), 1.0f, true);
    confetti->Main().useUnscaledTime = true;
    Time::SetTimeScale(0.0f);
    scaled->Play();
    confetti->Play();
    engine.Step(5);
    EXPECT_EQ(scaled->ParticleCount(), 0u);
    EXPECT_FLOAT_EQ(scaled->SystemTime(), 0.0f);
    EXPECT_EQ(confetti->ParticleCount(), 5u);
    engine.Step(10);  // looping: a second pass, particles of 0.5 s come and go
    EXPECT_TRUE(confetti->IsPlaying());
    // New particles replace the ones that die, so the count holds across the start of the second
    // pass.
    EXPECT_EQ(confetti->ParticleCount(), 5u);
    // System time is the place within the pass: 15 frames make 1.5 s, which wraps to 0.5.
    EXPECT_NEAR(confetti->SystemTime(), 0.5f, 1e-4);
}

TEST_F(ParticleSystemTest, PlayTakesActiveChildrenStopLetsParticlesLiveOutAndDeactivationClears) {
    GameObject* root = GameObject::Create("Effect");
    root->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    ParticleSystem* parent = AddSystem(root, 1.0f, true);
    GameObject* child = GameObject::Create("Sparks", root->GetTransform());
    ParticleSystem* sparks = AddSystem(child, 1.0f, true);
    GameObject* hidden = GameObject::Create("Hidden", root->GetTransform());
    ParticleSystem* off = AddSystem(hidden, 1.0f, true);
    // Switched off before Play, which therefore passes it over.
    hidden->SetActive(false);
    // Without speed the particles stay where they were emitted, so their position can be compared
    // exactly.
    for (ParticleSystem* s : {parent, sparks}) s->Main().startSpeed = MinMaxValue::Constant(0.0f);
    sparks->Main().startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    sparks->Render().sortingOrder = 7;

    parent->Play();
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_FALSE(off->IsPlaying());
    engine.Step(3);

    std::vector<ParticleBillboard> billboards;
    CollectParticleBillboards(billboards);
    // Two playing systems with one particle for each of three frames.
    EXPECT_EQ(billboards.size(), 6u);
    for (const ParticleBillboard& b : billboards) {
        EXPECT_EQ(b.position, glm::vec3(1.0f, 2.0f, 3.0f));  // emitted at the world position, not moving
        // Compares two conditions: red has to go with order 7 and the other color with another
        // order, so mixing up the settings of the two systems fails either way.
        EXPECT_EQ(b.sortingOrder == 7, b.color == glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    }
    EXPECT_EQ(std::count_if(billboards.begin(), billboards.end(),
                            [](const ParticleBillboard& b) { return b.sortingOrder == 7; }),
              3);

    parent->Stop();
    // After Stop this is false at once, while the particles live on; a pass that runs out by
    // itself keeps it true until they die.
    EXPECT_FALSE(sparks->IsPlaying());
    engine.Step();
    EXPECT_EQ(parent->ParticleCount(), 3u);  // none new; the oldest (0.3 s) still live
    EXPECT_TRUE(parent->IsAlive());

    child->SetActive(false);
    // Deactivation clears the particles immediately, with no frame in between.
    EXPECT_EQ(sparks->ParticleCount(), 0u);
    billboards.clear();
    CollectParticleBillboards(billboards);
    EXPECT_EQ(billboards.size(), 3u);
}

TEST_F(ParticleSystemTest, PlayOnAwakeMaxParticlesAndBadValuesAreSafe) {
    GameObject* object = GameObject::Create("Rain");
    // Inactive during setup, so that play on awake can't start before the values are set.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->Main().maxParticles = 4;
    system->Main().duration = -3.0f;  // taken as the shortest pass
    system->Main().startLifetime = MinMaxValue::Constant(10.0f);
    system->Emission().rateOverTime = 100.0f;
    EXPECT_FALSE(system->IsPlaying());
    object->SetActive(true);  // plays on awake, on its next frame
    engine.Step();
    EXPECT_TRUE(system->IsPlaying());
    system->Simulate(1000.0f);
    // At 100 a second and a life of 10 s about 1000 would be alive without the limit of 4.
    EXPECT_EQ(system->ParticleCount(), 4u);
    // An infinite step has no end to simulate towards, so the call must still return and keep to
    // the limit.
    system->Simulate(std::numeric_limits<float>::infinity());
    EXPECT_EQ(system->ParticleCount(), 4u);
}

}  // namespace
}  // namespace engine
