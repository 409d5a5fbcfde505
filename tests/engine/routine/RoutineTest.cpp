/*
 * Drives coroutines and tasks by hand, one frame at a time, and checks when they resume, how they
 * end and that their frames are freed. The fixture owns the clock, the scene manager and the
 * routine manager; a test starts a routine on a component, calls Frame() to advance time and tick,
 * then reads the trace the routine wrote. Sentinels and shared pointers held inside the coroutine
 * frames show whether a frame was destroyed. The task tests complete a source between frames and
 * check that waiting code goes on in a later tick, not inside the completing call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Counts destroyed frames: a local of this type dies exactly when its coroutine frame is destroyed. It
// counts into the test, not the component: a frame can outlive its owner until the next tick.
struct FrameSentinel {
    int* destroyed;
    ~FrameSentinel() { ++*destroyed; }
};

// A component with coroutines that differ in how they wait and end. They reach the test through
// raw pointers, so what these point to must outlive the coroutine frames, not just the component.
class Owner : public Component {
  public:
    // Set both pointers before starting a routine: a routine runs up to its first wait inside
    // StartRoutine and writes through them at once.
    Trace* trace = nullptr;
    int* framesDestroyed = nullptr;

    Routine Steps() {
        // Being a local of the coroutine, it lives in the frame across every wait. Its destructor
        // runs when the body ends or when a suspended frame is destroyed.
        FrameSentinel sentinel{framesDestroyed};
        trace->push_back("start");
        co_await NextFrame();
        trace->push_back("frame 1");
        co_await WaitForSeconds(0.25);
        trace->push_back("after 0.25 s scaled");
        co_await WaitForSecondsRealtime(0.2);
        trace->push_back("after 0.2 s real");
        co_await WaitForEndOfFrame();
        trace->push_back("end of frame");
    }

    Routine Forever() {
        FrameSentinel sentinel{framesDestroyed};
        for (;;) {
            trace->push_back("tick");
            co_await NextFrame();
        }
    }

    // The token is a by-value parameter, so the frame holds its own reference; use_count() then
    // tells whether the frame still exists.
    Routine Holding(std::shared_ptr<int> token) {
        co_await NextFrame();
        ++*token;
    }

    // Waits once per step, also after its last step, so Child(2) takes two ticks to end. Child(0)
    // does not wait at all.
    Routine Child(int frames) {
        for (int i = 0; i < frames; ++i) {
            trace->push_back("child " + std::to_string(i));
            co_await NextFrame();
        }
    }

    Routine Parent() {
        trace->push_back("parent before");
        co_await Child(2);
        trace->push_back("parent after");
        co_await Child(0);  // ends at once: no frame lost
        trace->push_back("parent done");
    }

    // The input task is kept in the frame while waiting. If it failed, the co_await throws here
    // and the failure becomes that of the returned task; the doubling is skipped.
    Task<int> Doubled(Task<int> input) {
        FrameSentinel sentinel{framesDestroyed};
        const int v = co_await input;
        co_return v * 2;
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    // The members below already exist when this body runs, so the clock and scene manager can be
    // made current before the owner object is created.
    RoutineTest() {
        TimeState::SetCurrent(&time);
        SceneManager::SetCurrent(&scenes);
        owner = GameObject::Create("owner")->AddComponent<Owner>();
        owner->trace = &trace;
        owner->framesDestroyed = &freed;
    }
    // The body runs before the members are destroyed, so the current pointers are cleared while
    // their objects are still alive.
    ~RoutineTest() override {
        SceneManager::SetCurrent(nullptr);
        TimeState::SetCurrent(nullptr);
    }

    // One whole frame: time moves first, so the waits checked in Tick() see the new time, and
    // end-of-frame waits come last. Tests that look between the two ticks make these calls one by
    // one.
    void Frame(double dt = 0.1) {
        time.Advance(dt);
        routines->Tick();
        routines->TickEndOfFrame();
    }

    TimeState time;
    SceneManager scenes;
    ScopedRoutineManager routines;
    Owner* owner = nullptr;
    Trace trace;
    int freed = 0;
};

}  // namespace

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenWaitsEachKindOfWait) {
    auto h = StartRoutine(owner, owner->Steps());
    EXPECT_EQ(trace, Trace{"start"});
    EXPECT_TRUE(h.IsRunning());

    // Ticks without the end of the frame. The 0.25 s scaled wait begins here, at 0.1 s.
    time.Advance(0.1);
    routines->Tick();
    EXPECT_EQ(trace.back(), "frame 1");

    // Scaled seconds stand at time scale 0; real seconds go on.
    time.SetTimeScale(0.0f);
    // Five frames add 0.5 s of real time but no scaled time, so a wait that used the wrong clock
    // would end here.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(trace.back(), "frame 1");
    time.SetTimeScale(1.0f);
    Frame();
    // 0.2 s scaled since the wait began, still short of 0.25 s.
    Frame();
    EXPECT_EQ(trace.back(), "frame 1");
    Frame();  // 0.3 s scaled since the wait began
    EXPECT_EQ(trace.back(), "after 0.25 s scaled");
    // The real-time wait began in the frame before; 0.1 of its 0.2 s has passed.
    Frame();
    EXPECT_EQ(trace.back(), "after 0.25 s scaled");

    // Split up so that the trace can be read after the tick and before the end of the frame, which
    // resumes the last wait.
    time.Advance(0.1);
    routines->Tick();
    EXPECT_EQ(trace.back(), "after 0.2 s real");
    routines->TickEndOfFrame();  // the same frame's end
    EXPECT_EQ(trace.back(), "end of frame");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(routines->Count(), 0u);
}

// Every ordered comparison with NaN is false, so a plain test for "time reached" would never pass
// and the routine would hang.
TEST_F(RoutineTest, ANaNWaitWaitsOneFrameInsteadOfForever) {
    struct Waiter : Component {
        int steps = 0;
        Routine Run(bool real) {
            // A variable divisor keeps this an ordinary floating-point division, which gives NaN.
            const double zero = 0.0;
            if (real)
                co_await WaitForSecondsRealtime(zero / zero);
            else
                co_await WaitForSeconds(zero / zero);
            ++steps;
        }
    };
    auto* w = owner->GetGameObject()->AddComponent<Waiter>();
    ScopedLogCapture capture;
    StartRoutine(w, w->Run(false));
    // Both clocks are covered, which is why two steps are expected after one frame.
    StartRoutine(w, w->Run(true));
    Frame();
    EXPECT_EQ(w->steps, 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "NaN"));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool open = true;
    struct Waiter : Component {
        Routine Run(bool& flag, Trace& t) {
            // The lambda refers to the caller's flag, not to a copy, so the test can change it
            // between frames.
            co_await WaitUntil([&] { return flag; });
            t.push_back("opened");
        }
    };
    auto* w = owner->GetGameObject()->AddComponent<Waiter>();
    StartRoutine(w, w->Run(open, trace));
    EXPECT_TRUE(trace.empty()) << "never passes in the starting frame";
    // The flag was true when the wait began and is false at the first check. Had the starting
    // value counted, "opened" would be in the trace.
    open = false;
    Frame();
    Frame();
    EXPECT_TRUE(trace.empty());
    open = true;
    Frame();
    EXPECT_EQ(trace, Trace{"opened"});
}

TEST_F(RoutineTest, StoppedByDeactivationDestroyAndHandleWithTheFrameFreed) {
    struct Case {
        const char* how;
    };
    // Each pass uses its own objects, trace and counter, so a frame left over from one way of
    // stopping cannot be counted in the next.
    for (const char* how : {"deactivate", "deactivate parent", "destroy", "stop", "stop all"}) {
        SCOPED_TRACE(how);
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = GameObject::Create("child", parent->GetTransform());
        auto* o = go->AddComponent<Owner>();
        Trace t;
        int frames = 0;
        o->trace = &t;
        o->framesDestroyed = &frames;
        auto h = StartRoutine(o, o->Forever());
        Frame();
        // One tick from the start itself and one from the frame.
        ASSERT_EQ(t.size(), 2u);

        const std::string which = how;
        if (which == "deactivate") go->SetActive(false);
        if (which == "deactivate parent") parent->SetActive(false);
        if (which == "stop") h.Stop();
        if (which == "stop all") StopAllRoutines(o);
        if (which == "destroy") Object::DestroyImmediate(go);
        // The handle reports the stop at once, before another tick, and can still be asked after
        // its owner was destroyed.
        EXPECT_FALSE(h.IsRunning());
        // The frame may be freed as late as the next tick, so the counts are read after one.
        Frame();
        EXPECT_EQ(t.size(), 2u);
        EXPECT_EQ(frames, 1);
        EXPECT_EQ(routines->Count(), 0u);
        // After "destroy" `go` no longer points to a live object, so it must not be touched.
        if (which != "destroy") {
            // Coming back active does not bring the routine back.
            go->SetActive(true);
            parent->SetActive(true);
            Frame();
            EXPECT_EQ(t.size(), 2u);
        }
    }
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedWithAWarning) {
    ScopedLogCapture capture;
    owner->GetGameObject()->SetActive(false);
    // Holding() builds its frame, with a copy of the token, before StartRoutine can refuse it. A
    // count back at 1 therefore shows that the refusal destroyed the frame.
    auto token = std::make_shared<int>(0);
    auto h = StartRoutine(owner, owner->Holding(token));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'owner' is inactive"));
    EXPECT_EQ(token.use_count(), 1) << "the refused frame is freed, not leaked";
    Frame();
    EXPECT_EQ(*token, 0);
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentInTheTickItEnds) {
    StartRoutine(owner, owner->Parent());
    EXPECT_EQ(trace, (Trace{"parent before", "child 0"}));
    Frame();
    EXPECT_EQ(trace.back(), "child 1");
    // In this tick Child(2) leaves its loop, the parent goes on, and Child(0) ends without a wait,
    // so both last entries appear together.
    Frame();
    EXPECT_EQ(trace, (Trace{"parent before", "child 0", "child 1", "parent after", "parent done"}));
}

TEST_F(RoutineTest, StoppingTheParentLeavesTheChildRunning) {
    auto parent = StartRoutine(owner, owner->Parent());
    parent.Stop();
    Frame();
    Frame();
    // "child 1" shows that the child kept ticking by itself; "parent after" is missing because
    // nothing resumes the stopped parent.
    EXPECT_EQ(trace, (Trace{"parent before", "child 0", "child 1"}));
}

TEST_F(RoutineTest, StopFromInsideItselfEndsAtTheNextWait) {
    struct SelfStopper : Component {
        RoutineHandle self;
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            self.Stop();
            ++after;  // still runs: the routine ends when it next suspends
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = owner->GetGameObject()->AddComponent<SelfStopper>();
    // The handle is stored after the routine has already run to its first wait. Run() waits a
    // frame before it uses `self`, so the handle is set by then.
    s->self = StartRoutine(s, s->Run());
    Frame();
    Frame();
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(routines->Count(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnErrorLog) {
    ScopedLogCapture capture;
    struct Thrower : Component {
        Routine Run() {
            co_await NextFrame();
            throw std::runtime_error("bad level file");
        }
    };
    auto* t = owner->GetGameObject()->AddComponent<Thrower>();
    auto h = StartRoutine(t, t->Run());
    // The exception stays inside the tick: if it left Frame(), the test would fail here.
    Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad level file"));
}

// --- tasks

TEST_F(RoutineTest, CompletionSourceIsOneShot) {
    ScopedLogCapture capture;
    TaskCompletionSource<int> source;
    auto task = source.Task();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(source.TrySetResult(4));
    EXPECT_FALSE(source.TrySetResult(5));
    EXPECT_FALSE(source.TrySetException("late failure"));
    // A late SetResult changes nothing either: the task keeps 4, and the log gets an error.
    source.SetResult(6);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "already completed"));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 4);
}

// Logs name a task's status; they used to print its number.
TEST_F(RoutineTest, ATaskStatusReadsByItsName) {
    TaskCompletionSource<int> running, done, failed, canceled;
    done.TrySetResult(1);
    failed.TrySetException("no");
    (void)failed.Task().Exception();  // looked at: no unobserved-failure log
    canceled.TrySetCanceled();
    EXPECT_EQ(ToString(running.Task().Status()), "Running");
    EXPECT_EQ(ToString(done.Task().Status()), "RanToCompletion");
    EXPECT_EQ(ToString(failed.Task().Status()), "Faulted");
    EXPECT_EQ(ToString(canceled.Task().Status()), "Canceled");
}

TEST_F(RoutineTest, AwaitingRoutineResumesInTheTickNeverInsideSetResult) {
    TaskCompletionSource<std::string> source;
    struct Loader : Component {
        Routine Run(Task<std::string> task, Trace& t) {
            t.push_back("waiting");
            std::string text = co_await task;
            t.push_back("got " + text);
        }
    };
    auto* l = owner->GetGameObject()->AddComponent<Loader>();
    StartRoutine(l, l->Run(source.Task(), trace));
    Frame();
    // Completing the source only marks the task; the routine, and its write to the trace, waits
    // for the next tick.
    source.SetResult("shape");
    EXPECT_EQ(trace, Trace{"waiting"});
    Frame();
    EXPECT_EQ(trace, (Trace{"waiting", "got shape"}));
}

TEST_F(RoutineTest, AsyncTaskChainsAndFailuresReachTheAwaiter) {
    TaskCompletionSource<int> source;
    Task<int> doubled = owner->Doubled(source.Task());  // runs at once up to its co_await
    EXPECT_FALSE(doubled.IsCompleted());
    // A chain of two: source 5, `doubled` 10, `again` 20.
    Task<int> again = owner->Doubled(doubled);
    source.SetResult(5);
    EXPECT_FALSE(again.IsCompleted());
    Frame();  // both links of the chain finish in one tick
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(again.Result(), 20);

    // Already complete: no suspension at all.
    Task<int> ready = owner->Doubled(Task<int>::FromResult(1));
    // Read without a Frame() in between, which works only because the body ran to its end in the
    // call.
    EXPECT_EQ(ready.Result(), 2);

    // A failure travels up as the awaiter's exception, then as the outer task's failure.
    TaskCompletionSource<int> failing;
    Task<int> outer = owner->Doubled(failing.Task());
    failing.TrySetException("file missing: a.json");
    Frame();
    EXPECT_TRUE(outer.IsFaulted());
    EXPECT_EQ(outer.ErrorMessage(), "file missing: a.json");
    EXPECT_THROW(outer.Result(), std::runtime_error);
}

TEST_F(RoutineTest, TaskBoundToADestroyedObjectIsCanceledAndItsFrameFreed) {
    GameObject* go = GameObject::Create("bound");
    auto* o = go->AddComponent<Owner>();
    int frames = 0;
    o->framesDestroyed = &frames;
    TaskCompletionSource<int> source;
    // The component that runs the coroutine is what binds the task: once it is destroyed, the next
    // tick cancels the task and frees the frame.
    Task<int> t = o->Doubled(source.Task());
    Object::DestroyImmediate(go);
    EXPECT_EQ(frames, 0);
    Frame();
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(t.IsCanceled());
    // The source outlives the frame that waited on it; completing it now must not resume freed
    // memory.
    source.SetResult(1);
    Frame();
    EXPECT_EQ(routines->Count(), 0u);
}

TEST_F(RoutineTest, DroppedSourceCancelsItsTaskAndContinuationsNeverRunInline) {
    // Declared outside the block so that it outlives its source, which is destroyed without a
    // result.
    Task<void> task;
    {
        TaskCompletionSource<void> source;
        task = source.Task();
    }
    EXPECT_TRUE(task.IsCanceled());

    TaskCompletionSource<void> source;
    int ran = 0;
    source.Task().ContinueWith([&](const Task<void>& t) {
        EXPECT_TRUE(t.IsCompletedSuccessfully());
        ++ran;
    });
    source.SetResult();
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1);
    // A second frame shows that the continuation was used up and does not run again.
    Frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(RoutineTest, AThrowingOrEmptyContinuationIsLoggedAndTheOthersStillRun) {
    TaskCompletionSource<int> source;
    int ran = 0;
    source.Task().ContinueWith([](const Task<int>& t) { (void)t.Result(); });  // rethrows the failure
    // An empty function would throw when called, so it sits between two real ones to show that it
    // does not stop the third.
    source.Task().ContinueWith({});
    source.Task().ContinueWith([&](const Task<int>& t) { ran += t.IsFaulted() ? 1 : 0; });
    source.TrySetException("no network");
    // Started after the failure is set but before the frame, since the continuations, and their
    // errors, come in the tick.
    ScopedLogCapture capture;
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no network"));
}

TEST_F(RoutineTest, ManagerShutdownFreesSuspendedFrames) {
    // Hides the fixture's counter of the same name, so only this routine's frame is counted.
    int freed = 0;
    {
        // While this manager lives, it takes the routines started in the block; its destructor is
        // the step under test.
        ScopedRoutineManager local;
        struct Holder : Component {
            Routine Run(int& count) {
                FrameSentinel s{&count};
                // The condition never holds, so the frame can end only by being destroyed.
                co_await WaitUntil([] { return false; });
            }
        };
        auto* h = owner->GetGameObject()->AddComponent<Holder>();
        StartRoutine(h, h->Run(freed));
        EXPECT_EQ(freed, 0);
    }
    EXPECT_EQ(freed, 1);
}
