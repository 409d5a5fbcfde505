/*
 * Runs the engine through a headless harness and checks its frame order, time scaling, global
 * subsystems and teardown. Frames happen only when a test steps or advances the harness, which
 * makes time exact: one step is a sixtieth of a second. Many checks compare a journal of lifecycle
 * calls with a full expected list, so an extra call fails as surely as a missing one. The last
 * test covers the temporary folder helper alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LifecycleRecorder.h"

using namespace engine;
using engine::testing::HeadlessEngine;
using engine::testing::Journal;
using engine::testing::LifecycleRecorder;

TEST(Engine, FrameRunsItsStagesInTheDocumentedOrder) {
    Journal journal;
    HeadlessEngine h;
    Engine& e = h.GetEngine();
    // The hooks are added out of frame order on purpose, so the journal can match only if the
    // stage decides when a hook runs.
    const std::pair<FrameStage, const char*> stages[] = {
        {FrameStage::EndOfFrame, "EndOfFrame"}, {FrameStage::Render, "Render"},
        {FrameStage::Tweens, "Tweens"},         {FrameStage::Routines, "Routines"},
        {FrameStage::Input, "Input"},           {FrameStage::AsyncPump, "Pump"},
    };
    for (auto [stage, name] : stages)
        e.AddFrameHook(stage,
                       [&journal, name = std::string(name)](const FrameInfo&) { journal.push_back(name); });

    h.Scenes().RegisterScene("Next", [](Scene&) {});
    GameObject* go = GameObject::Create("x");
    go->AddComponent<LifecycleRecorder>(journal, "x");
    // Drops the entries written while the object was created, leaving just those of the frame.
    journal.clear();
    // Both requests are made before the frame and carried out at its end: the object still starts
    // and updates once before its teardown.
    Object::Destroy(go);
    SceneManager::LoadScene("Next");
    h.Step();
    EXPECT_EQ(journal, (Journal{"Pump", "Input", "x.Start", "x.Update", "Routines", "Tweens", "x.LateUpdate",
                                "Render", "EndOfFrame", "x.OnDisable", "x.OnDestroy"}));
    EXPECT_EQ(h.Scenes().ActiveScene().Name(), "Next") << "the load comes last";
}

TEST(Engine, HooksGetDeltasAndCanBeRemovedFromInsideThemselves) {
    HeadlessEngine h;
    Engine& e = h.GetEngine();
    int calls = 0;
    FrameInfo seen;
    FrameHookId id;
    // The hook captures the id by reference because it is assigned only after the call returns.
    id = e.AddFrameHook(FrameStage::Tweens, [&](const FrameInfo& f) {
        seen = f;
        // Removes itself during its second call; the two remaining steps of the four must not
        // reach it.
        if (++calls == 2) e.RemoveFrameHook(id);
    });
    Time::SetTimeScale(0.5f);
    h.Step(4);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(seen.unscaledDeltaTime, 1.0f / 60.0f, 1e-6f);
    // Half speed halves the scaled delta to 1/120 s, while the unscaled one stays at 1/60 s.
    EXPECT_NEAR(seen.deltaTime, 0.5f / 60.0f, 1e-6f);
    EXPECT_EQ(seen.frameCount, 2);
}

TEST(Engine, UpdatesRunAtTimeScaleZeroAndTheScaleSurvivesSceneLoads) {
    Journal journal;
    HeadlessEngine h;
    h.Scenes().RegisterScene(
        "A", [&](Scene& s) { s.CreateGameObject("a")->AddComponent<LifecycleRecorder>(journal, "a"); });
    h.LoadSceneNow("A");
    Time::SetTimeScale(0.0f);
    h.Step(3);
    auto* r = FindObjectOfType<LifecycleRecorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->updates, 3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_GT(Time::UnscaledTime(), 0.0);
    // The load takes effect during the next step, after which the scale must still be 0.
    SceneManager::LoadScene("A");
    h.Step();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

TEST(Engine, DelayedDestroyCountsScaledTime) {
    HeadlessEngine h;
    Ref<GameObject> go(GameObject::Create("temp"));
    Object::Destroy(go.Get(), 0.5f);
    // Scaled time reaches 0.4 s here, stands still through the paused second, then reaches 0.55 s
    // and passes the 0.5 s delay.
    h.Advance(0.4);
    EXPECT_TRUE(go);
    Time::SetTimeScale(0.0f);
    h.Advance(1.0);
    EXPECT_TRUE(go) << "paused time does not count";
    Time::SetTimeScale(1.0f);
    h.Advance(0.15);
    EXPECT_FALSE(go);
}

TEST(Engine, InstallsItsSubsystemsAndClearsThemOnDestruction) {
    {
        HeadlessEngine h;
        EXPECT_EQ(Engine::Current(), &h.GetEngine());
        EXPECT_EQ(SceneManager::Current(), &h.Scenes());
        EXPECT_EQ(TimeState::Current(), &h.GetEngine().GetTime());
        EXPECT_EQ(Clock::Current(), &h.Clock());
        EXPECT_EQ(Paths::DataDir(), h.DataDir());
        h.Clock().AdvanceDays(2);
        // The harness clock starts at 1,700,000,000; two days add 172,800 seconds. Wall time is
        // moved by hand, apart from frame time.
        EXPECT_EQ(Clock::UnixSeconds(), 1'700'000'000 + 2 * 86400);
    }
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(SceneManager::Current(), nullptr);
    EXPECT_EQ(TimeState::Current(), nullptr);
    EXPECT_EQ(Clock::Current(), nullptr);
}

TEST(Engine, SeedMakesTheEngineRandomRepeatable) {
    std::vector<int> first, second;
    for (auto* out : {&first, &second}) {
        // A new engine for each pass: the two lists agree only if building one restarts the random
        // sequence.
        HeadlessEngine h;
        for (int i = 0; i < 10; ++i) out->push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(first, second);
}

TEST(Engine, TearDownRunsOnDestroyOfEveryObject) {
    // Declared outside the scope, because the recorders still write to it while the engine is
    // being destroyed.
    Journal journal;
    {
        HeadlessEngine h;
        GameObject::Create("scene")->AddComponent<LifecycleRecorder>(journal, "s");
        GameObject* kept = GameObject::Create("kept");
        kept->AddComponent<LifecycleRecorder>(journal, "p");
        Object::DontDestroyOnLoad(kept);
        journal.clear();
    }
    // The kept object survives scene loads but not the engine, and goes after the scene's own
    // objects.
    EXPECT_EQ(journal, (Journal{"s.OnDisable", "s.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST(HeadlessBackend, AdvanceRunsWholeFramesAndCarriesTheRest) {
    HeadlessEngine h;
    h.Advance(1.0);
    EXPECT_EQ(h.Backend().FramesRun(), 60);
    // A frame is about 0.0167 s. The first 0.01 s is carried over, and the second makes 0.02 s,
    // enough for one frame with about 0.0033 s left.
    h.Advance(0.01);  // less than a frame
    EXPECT_EQ(h.Backend().FramesRun(), 60);
    h.Advance(0.01);
    EXPECT_EQ(h.Backend().FramesRun(), 61);
    EXPECT_EQ(Time::FrameCount(), 61);
    int frames = 0;
    EXPECT_TRUE(h.Backend().RunUntil([&] { return ++frames > 5; }, 100));
    // Gives up after its limit of 3 frames and reports that the condition was never met.
    EXPECT_FALSE(h.Backend().RunUntil([] { return false; }, 3));
}

TEST(TempDir, AFolderThatRefusesNewFoldersFailsInsteadOfHanging) {
    const char* before = std::getenv("TMPDIR");
    // Copied because the pointer from getenv may not survive a change to the environment. The
    // pointer itself still tells an unset variable from an empty one.
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", "/proc", 1);  // exists, and no folder can be made in it
    EXPECT_THROW(engine::testing::TempDir dir, std::runtime_error);
    if (before)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}
