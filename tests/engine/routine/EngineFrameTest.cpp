/*
 * Steps a real engine twice by a quarter second and checks how its frame drives tweens and
 * routines. The recorder component writes to a trace that the test owns, so the order of routine
 * steps and Update calls can be compared as one list. Time scale 0 in the first step separates the
 * tween on scaled time from the one on unscaled time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

EngineOptions TestOptions() {
    EngineOptions o;
    o.inMemoryPrefs = true;
    o.seed = 1;
    return o;
}

struct Recorder : Component {
    std::vector<std::string>* trace = nullptr;
    Routine Run() {
        trace->push_back("started");
        co_await NextFrame();
        trace->push_back("frame " + std::to_string(Time::FrameCount()));
        co_await WaitForEndOfFrame();
        trace->push_back("end of frame " + std::to_string(Time::FrameCount()));
    }

  protected:
    void Update() override { trace->push_back("update " + std::to_string(Time::FrameCount())); }
};

}  // namespace

// The Engine's frame drives tweens (both time bases) and routines (after Update, and at the frame's end).
TEST(EngineFrame, TweensAndRoutinesRunInTheFrameLoop) {
    Engine e(TestOptions());
    GameObject* go = GameObject::Create("obj");
    std::vector<std::string> trace;
    auto* r = go->AddComponent<Recorder>();
    // Must be set before the routine starts: Run writes to the trace at once, before any frame.
    r->trace = &trace;
    StartRoutine(r, r->Run());

    Tween::LocalMoveX(go->GetTransform(), 1.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Scale(go->GetTransform(), 2.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    e.Step(0.25);
    // Paused, the move gains no time, while the unscaled tween is halfway: 0.25 of 0.5 s takes the
    // scale from 1 to 1.5.
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 0.0f);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.5f, 1e-5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"started", "update 1", "frame 1", "end of frame 1"}));

    Time::SetTimeScale(1.0f);
    e.Step(0.25);
    EXPECT_NEAR(go->GetTransform()->LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(&e.GetTweens(), TweenManager::Current());
    EXPECT_EQ(&e.GetRoutines(), RoutineManager::Current());
}
