/*
 * Drives tweens and sequences frame by frame and checks the values they write, the callbacks they
 * run and the moment they stop being active. The static `Tween` calls work on the current manager,
 * so the fixture sets up the scene and tween managers before a test body runs. Nothing advances
 * until `Update` is called with a scaled and an unscaled time step; `Step` passes the same value
 * for both, and tests of time scale call `Update` directly. Getters, setters and callbacks write
 * to locals of the test, which therefore have to outlive the updates that touch them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so `scenes` is complete by the time it becomes
    // current.
    TweenTest() { SceneManager::SetCurrent(&scenes); }
    // The body of a destructor runs before the members are destroyed, so the current pointer is
    // cleared while `scenes` still exists.
    ~TweenTest() override { SceneManager::SetCurrent(nullptr); }

    // n frames of dt seconds, the same on both time bases.
    void Step(int n = 1, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) tweens->Update(dt, dt);
    }
    Transform* NewTransform(const std::string& name = "obj") {
        return GameObject::Create(name)->GetTransform();
    }

    // Declared before `tweens` and so destroyed after it: the tweens go away while the scene
    // manager is still there.
    SceneManager scenes;
    ScopedTweenManager tweens;
};

// Tweens a plain float through a getter and a setter. Both lambdas hold a reference, so `value`
// has to live as long as the tween is updated. There is no target object here, hence nothing that
// could end the tween early unless a link is set.
TweenHandle FloatTween(float& value, float end, float duration) {
    return Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
}

}  // namespace

TEST_F(TweenTest, ValueTweenDefaultsToOutQuadAndEndsExactly) {
    float v = 0.0f;
    int completions = 0;
    FloatTween(v, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    Step(5);
    // Half way, OutQuad gives 0.75, so the value is 7.5 where a linear tween would show 5.
    EXPECT_NEAR(v, 10.0f * EvaluateEase(Ease::OutQuad, 0.5f), 1e-4f);
    Step(5);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens->ActiveCount(), 0u);
    // Further frames after the end must not run the completion callback again.
    Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float v = 0.0f;
    bool started = false;
    FloatTween(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    Step(4);
    EXPECT_FALSE(started);
    v = 5.0f;  // changed during the delay: the tween starts from here
    // The fifth frame reaches 0.5 s, exactly the end of the delay: the tween starts with no time
    // of its own elapsed, so `v` still reads 5.
    Step(1);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(v, 5.0f);
    Step(5);
    // Half of the way from 5 to 10. With a start value read at creation, this would be 5.
    EXPECT_NEAR(v, 7.5f, 1e-4f);
}

TEST_F(TweenTest, IntTweenRoundsEachStepAndEndsExactly) {
    int coins = 100;
    std::vector<int> seen;
    Tween::To<int>([&] { return coins; },
                   [&](int c) {
                       coins = c;
                       seen.push_back(c);
                   },
                   107, 0.7f)
        .SetEase(Ease::Linear);
    Step(7);
    // The range of 7 over 0.7 s gives one coin per 0.1 s frame. Rounding matters because a float
    // just below 101 would be cut to 100 by plain truncation.
    EXPECT_EQ(seen, (std::vector<int>{101, 102, 103, 104, 105, 106, 107}));
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesStand) {
    float scaled = 0.0f, unscaled = 0.0f;
    FloatTween(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    FloatTween(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is scaled time, the second unscaled. After this shared frame only the
    // unscaled tween gains 5 * 0.1, ending at 0.6 against 0.1.
    tweens->Update(0.1f, 0.1f);
    for (int i = 0; i < 5; ++i) tweens->Update(0.0f, 0.1f);  // time scale 0
    EXPECT_NEAR(scaled, 0.1f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.6f, 1e-5f);
}

TEST_F(TweenTest, TweenOfADestroyedTargetDiesSilently) {
    Transform* t = NewTransform();
    int calls = 0;
    auto handle = Tween::LocalMove(t, {5, 0, 0}, 1.0f)
                      .OnComplete([&] { ++calls; })
                      .OnKill([&] { ++calls; })
                      .OnUpdate([&] { ++calls; });
    float v = 0.0f;
    GameObject* owner = GameObject::Create("owner");
    auto* ownerComponent = owner->GetTransform();
    // A value tween has no target of its own, so the link is what ties its life to `owner`.
    auto linked = FloatTween(v, 1.0f, 0.2f).SetLink(ownerComponent).OnComplete([&] { ++calls; });
    Step(1);
    // The first frame has already counted an update; from here on, any callback at all is a
    // failure, `OnKill` included.
    calls = 0;

    Object::DestroyImmediate(t->GetGameObject());
    Object::DestroyImmediate(owner);
    // Both handles report inactive right after the destruction, before another update has run.
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(linked.IsActive());
    Step(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens->ActiveCount(), 0u);
    EXPECT_FLOAT_EQ(v, EvaluateEase(Ease::OutQuad, 0.5f));  // no write after the link died
}

TEST_F(TweenTest, TweensRunOnInactiveObjectsInCreationOrder) {
    Transform* t = NewTransform();
    t->GetGameObject()->SetActive(false);
    Tween::Scale(t, 2.0f, 1.0f);
    // Both tweens write the same scale. After 0.5 s this one finishes on 3, written after the
    // first tween's value; from then on the first writes alone and ends on 2.
    Tween::Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear);  // made later: its write wins every frame
    Step(5);
    EXPECT_NEAR(t->LocalScale().x, 3.0f, 1e-5f);
    Step(5);  // only the first is left
    EXPECT_NEAR(t->LocalScale().x, 2.0f, 1e-5f);
}

TEST_F(TweenTest, KillByIdAndTargetWithAndWithoutCompletion) {
    struct Case {
        bool byTarget;
        bool complete;
    };
    // Runs the four combinations of selecting by id or by target, with and without completion.
    // Tween `tb` is the bystander that must survive the first kill.
    for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.byTarget ? "target" : "id") + (c.complete ? " complete" : " plain"));
        Transform* a = NewTransform("a");
        Transform* b = NewTransform("b");
        int tag = 0;  // any object's address is an id
        int completed = 0, killed = 0;
        auto ta =
            Tween::LocalMove(a, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        auto tb = Tween::LocalMove(b, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnKill([&] { ++killed; });
        if (!c.byTarget) {
            ta.SetId(&tag);
            tb.SetId(7);
        }
        Step(3);

        // `Kill` returns how many tweens it ended. Selecting by `a` or by the address of `tag`
        // must match `ta` alone.
        const int n = c.byTarget ? Tween::Kill(a, c.complete) : Tween::Kill(&tag, c.complete);
        EXPECT_EQ(n, 1);
        EXPECT_FALSE(ta.IsActive());
        EXPECT_TRUE(tb.IsActive());
        EXPECT_EQ(completed, c.complete ? 1 : 0);
        // Three frames of 0.1 s bring x to 3. A plain kill leaves it there, while a completing one
        // first moves it to the end value 10.
        EXPECT_NEAR(a->LocalPosition().x, c.complete ? 10.0f : 3.0f, 1e-4f);

        // Ends the bystander as well, so no tween is left holding references to this case's locals
        // when the iteration ends.
        EXPECT_EQ(c.byTarget ? Tween::Kill(b) : Tween::Kill(7), 1);
        EXPECT_EQ(killed, 1);
        // Finds nothing in either mode: `tb` is already dead, and in the target cases it was not
        // given the id.
        EXPECT_EQ(Tween::Kill(7), 0);
        Step(10);
        EXPECT_NEAR(b->LocalPosition().x, 3.0f, 1e-4f);
    }
}

// The loop count is the total number of cycles, so a yoyo of 3 goes out, back and out again and
// ends on 10, while a yoyo of 2 ends back on 0. Incremental starts each cycle where the last one
// ended: 10 + 5 = 15 at 1.5 s and 30 at the end.
TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float after15, after30;
    };
    // Linear 0 -> 10 over 1 s, read 1.5 s and 3 s in.
    for (Case c : {Case{LoopType::Restart, 3, 5.0f, 10.0f}, Case{LoopType::Yoyo, 3, 5.0f, 10.0f},
                   Case{LoopType::Yoyo, 2, 5.0f, 0.0f}, Case{LoopType::Incremental, 3, 15.0f, 30.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float v = 0.0f;
        int steps = 0, completions = 0;
        FloatTween(v, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completions; });
        Step(3);
        // The first yoyo cycle has to run forwards. The later reading at 1.5 s cannot show the
        // direction, since both ways pass 5 at half time.
        if (c.type == LoopType::Yoyo) {
            EXPECT_NEAR(v, 3.0f, 1e-4f);
        }
        Step(12);
        EXPECT_NEAR(v, c.after15, 1e-4f);
        Step(15);
        EXPECT_NEAR(v, c.after30, 1e-4f);
        // The last cycle counts as a step too, in addition to the single completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
    float v = 0.0f;
    FloatTween(v, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(13);  // 0.3 s into the way back: the value of 0.7 s on the way out
    // InQuad at 0.7 is 0.49. Easing the way back afresh from 1 to 0 would give 1 - 0.09 = 0.91
    // instead.
    EXPECT_NEAR(v, EvaluateEase(Ease::InQuad, 0.7f), 1e-4f);
}

TEST_F(TweenTest, EndlessDelayedCallRunsOncePerPeriodEvenInALongFrame) {
    int calls = 0;
    auto timer = Tween::DelayedCall(1.0f, [&] { ++calls; }).SetLoops(-1);
    // 2.5 s in, two periods have passed and half of the third. The 3 s frame then reaches 5.5 s,
    // which crosses the ends of periods 3, 4 and 5.
    Step(25);
    EXPECT_EQ(calls, 2);
    tweens->Update(3.0f, 3.0f);  // a hitch spanning three periods
    EXPECT_EQ(calls, 5);
    timer.Kill(true);  // an endless tween completes at the end of its running cycle
    EXPECT_FALSE(timer.IsActive());

    // Zero-length: once per update, never a spin.
    int zero = 0;
    Tween::DelayedCall(0.0f, [&] { ++zero; }).SetLoops(-1);
    Step(3);
    EXPECT_EQ(zero, 3);
}

TEST_F(TweenTest, DelayedCallIsScaledUnlessAsked) {
    int scaled = 0, unscaled = 0;
    Tween::DelayedCall(0.5f, [&] { ++scaled; });
    // The trailing `true` selects unscaled time. The loop below passes 1 s of it and no scaled
    // time, so only this call becomes due, and once.
    Tween::DelayedCall(
        0.5f, [&] { ++unscaled; }, true);
    for (int i = 0; i < 10; ++i) tweens->Update(0.0f, 0.1f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, ZeroLengthTweenCompletesAtItsFirstUpdate) {
    float v = 0.0f;
    bool done = false;
    FloatTween(v, 4.0f, 0.0f).OnComplete([&] { done = true; });
    // Creating a tween runs nothing, even at zero length, so callbacks chained after creation are
    // still in time. An update with a zero time step is enough to finish it.
    EXPECT_FALSE(done);
    tweens->Update(0.0f, 0.0f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(v, 4.0f);
}

TEST_F(TweenTest, CallbacksMayKillOrCompleteTheirOwnTween) {
    float v = 0.0f;
    int completions = 0, updates = 0;
    // Declared before the assignment because the callback captures the handle by reference and
    // reads it later, during an update, when it already names the tween.
    TweenHandle self;
    self = FloatTween(v, 10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        // The third update leaves `v` at 3, then the completing kill takes it to 10 from inside
        // the callback. The remaining frames must neither move it nor complete it a second time.
        if (++updates == 3) self.Kill(true);
    });
    self.OnComplete([&] { ++completions; });
    Step(10);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(self.IsActive());

    // Killed from its own update: stops writing at once.
    float w = 0.0f;
    TweenHandle other;
    other = FloatTween(w, 10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { other.Kill(); });
    Step(5);
    // One frame was written before the callback ran, so the value stays at 1.
    EXPECT_NEAR(w, 1.0f, 1e-4f);
}

TEST_F(TweenTest, PauseAndPlay) {
    float v = 0.0f;
    auto h = FloatTween(v, 10.0f, 1.0f).SetEase(Ease::Linear);
    Step(2);
    h.Pause();
    // Paused time is not made up later: after `Play`, two more frames go from 2 to 4. A paused
    // tween remains active but does not count as playing.
    Step(5);
    EXPECT_NEAR(v, 2.0f, 1e-4f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    Step(2);
    EXPECT_NEAR(v, 4.0f, 1e-4f);
}

TEST_F(TweenTest, RotationModes) {
    // Relative -360 about z, beyond 360: a full turn, back where it started.
    Transform* spinner = NewTransform();
    Tween::LocalRotate(spinner, {0, 0, -360}, 2.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Step(5);
    // A quarter of the 2 s turn is -90 degrees, read back as 270.
    EXPECT_NEAR(spinner->LocalEulerAngles().z, 270.0f, 1e-2f);

    // Fast takes the short way: 0 -> 350 goes 10 degrees backwards.
    Transform* dial = NewTransform();
    Tween::LocalRotate(dial, {0, 0, 350}, 1.0f).SetEase(Ease::Linear);
    Step(5);
    // Half of the 10 degrees backwards is -5, read back as 355. The long way round would show 175.
    EXPECT_NEAR(dial->LocalEulerAngles().z, 355.0f, 1e-2f);

    // To (0,0,360) beyond 360 from rest: half way is 180, not a standstill.
    Transform* wheel = NewTransform();
    Tween::LocalRotate(wheel, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(wheel->LocalEulerAngles().z, 180.0f, 1e-2f);
}

TEST_F(TweenTest, PunchAndShakeMoveAndEndAtTheStart) {
    Transform* t = NewTransform();
    // A start away from the origin tells a return to the start apart from a reset to zero.
    t->SetLocalPosition({1, 2, 3});
    float maxOffset = 0.0f;
    auto punch = Tween::PunchPosition(t, {0.25f, 0, 0}, 0.3f, 10, 1.0f).SetUpdate(true).OnUpdate([&] {
        maxOffset = std::max(maxOffset, std::abs(t->LocalPosition().x - 1.0f));
    });
    // A frame of half the usual length samples the punch early, while it is still well away from
    // its start.
    Step(1, 0.05f);
    EXPECT_GT(maxOffset, 0.05f);
    EXPECT_LE(maxOffset, 0.25f + 1e-4f);
    // Completing in mid-punch must restore the start exactly, whatever the offset was at that
    // moment.
    punch.Kill(true);
    EXPECT_EQ(t->LocalPosition(), glm::vec3(1, 2, 3));

    Transform* s = NewTransform();
    float maxScale = 0.0f;
    Tween::ShakeScale(s, 0.5f, {1.2f, 1.2f, 1.2f}).OnUpdate([&] {
        maxScale = std::max(maxScale, std::abs(s->LocalScale().x - 1.0f));
    });
    Step(2);
    EXPECT_GT(maxScale, 0.0f);
    EXPECT_LE(maxScale, 1.2f + 1e-4f);
    // Brings the total to 0.7 s, past the 0.5 s duration, so the scale must be back at 1.
    Step(5);
    EXPECT_NEAR(s->LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(TweenTest, CurveEase) {
    float v = 0.0f;
    // Ramps up by 0.5, then holds: the curve, not OutQuad, shapes the tween.
    AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    FloatTween(v, 2.0f, 1.0f).SetEase(curve);
    // At 0.6 s the curve is past its key at 0.5 and holds 1, which gives 2. OutQuad would give
    // 0.84 * 2 = 1.68.
    Step(6);
    EXPECT_FLOAT_EQ(v, 2.0f);
}

TEST_F(TweenTest, NoManagerIsAnErrorNotACrash) {
    ScopedLogCapture capture;
    TweenManager::SetCurrent(nullptr);
    float v = 0.0f;
    // The chained setters must also work on the inactive handle that creation returns without a
    // manager.
    auto h = FloatTween(v, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no TweenManager"));
    // Makes the fixture's manager current again before the fixture is torn down.
    TweenManager::SetCurrent(&tweens.Get());
}

// --- sequences

TEST_F(TweenTest, SequenceLaysOutAppendJoinInsertIntervalAndCallbacks) {
    std::vector<std::string> trace;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    // Builds a callback that records `what`. The pointer is captured by value because the callback
    // outlives this call; `trace` is captured by reference so that they all fill one list.
    auto log = [&](const char* what) { return [&trace, what] { trace.push_back(what); }; };
    auto s = Tween::Sequence();
    s.Append(FloatTween(a, 1.0f, 0.2f).SetEase(Ease::Linear).OnComplete(log("a done")))   // 0.0 - 0.2
        .Append(FloatTween(b, 1.0f, 0.6f).SetEase(Ease::Linear))                          // 0.2 - 0.8
        .Join(FloatTween(c, 1.0f, 0.3f).SetEase(Ease::Linear).OnComplete(log("c done")))  // 0.2 - 0.5
        .AppendCallback(log("at 0.8"))
        .AppendInterval(0.2f)                                                             // to 1.0
        .Append(FloatTween(d, 1.0f, 0.2f).SetEase(Ease::Linear).OnStart(log("d start")))  // 1.0 - 1.2
        .InsertCallback(0.1f, log("at 0.1"))
        .Insert(0.0f, Tween::DelayedCall(0.25f, log("call 0.25")))
        .OnComplete(log("sequence done"));

    Step(3);  // 0.3
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 1.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(c, 1.0f / 3.0f, 1e-4f);
    // The order follows sequence time, not the order of the calls above: the callback inserted at
    // 0.1 was added after `a` yet runs before it finishes.
    EXPECT_EQ(trace, (std::vector<std::string>{"at 0.1", "a done", "call 0.25"}));
    Step(6);  // 0.9
    EXPECT_FLOAT_EQ(b, 1.0f);
    // The interval keeps `d` from starting until 1.0, so at 0.9 it is still untouched.
    EXPECT_FLOAT_EQ(d, 0.0f);
    Step(3);  // 1.2
    EXPECT_FLOAT_EQ(d, 1.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"at 0.1", "a done", "call 0.25", "c done", "at 0.8", "d start",
                                               "sequence done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceOnUpdateSeesItsCounterEveryFrameOnUnscaledTime) {
    // A coin counter: a pause, then an integer count-up; the sequence's update writes the label.
    int coins = 100;
    std::vector<int> labels;
    int completions = 0;
    auto s = Tween::Sequence();
    // The counter itself does not ask for unscaled time; the sequence's `SetUpdate` has to cover
    // its children.
    s.AppendInterval(0.2f)
        .Append(
            Tween::To<int>([&] { return coins; }, [&](int c) { coins = c; }, 140, 0.4f).SetEase(Ease::Linear))
        .SetUpdate(true)
        .OnUpdate([&] { labels.push_back(coins); })
        .OnComplete([&] { ++completions; });
    for (int i = 0; i < 7; ++i) tweens->Update(0.0f, 0.1f);               // time scale 0
    // The interval ends with the second frame, where the counter has just started and still shows
    // 100. Each later entry already holds that frame's count, so the sequence's update runs after
    // its children.
    EXPECT_EQ(labels, (std::vector<int>{100, 100, 110, 120, 130, 140}));  // none after the end
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(coins, 140);
}

TEST_F(TweenTest, SequenceChildrenReadStartValuesWhenReachedEvenInOneLongFrame) {
    // Grow to 1, then shrink to 0.3 while flying: the shrink starts from 1, not from the value at build time.
    Transform* t = NewTransform();
    t->SetLocalScale(glm::vec3(0.0f));
    auto s = Tween::Sequence();
    s.Append(Tween::Scale(t, 1.0f, 0.2f))
        .Append(Tween::Move(t, {5, 0, 0}, 0.6f).SetEase(Ease::OutCubic))
        .Join(Tween::Scale(t, 0.3f, 0.3f).SetEase(Ease::Linear))
        .SetDelay(0.3f)
        .SetUpdate(true);
    // After the 0.3 delay and 0.2 of growing, 0.15 of the 0.3 s shrink has run: 1 - 0.7 * 0.5 =
    // 0.65. A start value read at build time would be 0 and give 0.15.
    tweens->Update(0.0f, 0.3f + 0.35f);  // delay, grow, and half of the shrink in one frame
    EXPECT_NEAR(t->LocalScale().x, 1.0f - 0.7f * 0.5f, 1e-4f);
    tweens->Update(0.0f, 10.0f);
    EXPECT_NEAR(t->LocalScale().x, 0.3f, 1e-5f);
    EXPECT_NEAR(t->Position().x, 5.0f, 1e-5f);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        SCOPED_TRACE(static_cast<int>(type));
        float v = 0.0f;
        int marks = 0;
        auto s = Tween::Sequence();
        s.Append(FloatTween(v, 10.0f, 1.0f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++marks; })
            .SetLoops(2, type);
        // 1.3 s is 0.3 into the second cycle: a restart counts up again to 3, a yoyo comes down
        // from 10 to 7.
        Step(13);  // second cycle, 0.3 s in
        EXPECT_NEAR(v, type == LoopType::Restart ? 3.0f : 7.0f, 1e-4f);
        Step(7);
        EXPECT_NEAR(v, type == LoopType::Restart ? 10.0f : 0.0f, 1e-4f);
        // The end callback runs at the end of the first cycle; a yoyo passes it again only on the way back.
        EXPECT_EQ(marks, type == LoopType::Restart ? 2 : 1);
    }
}

TEST_F(TweenTest, SequenceKilledByItsOwnCallbackAndRebuilt) {
    // The arrow swing: each sequence ends by killing itself and starting the next one.
    Transform* arrow = NewTransform();
    int cycles = 0;
    SequenceHandle current;
    // Held in a `std::function` so that the lambda can call itself by name through the captured
    // reference.
    std::function<void()> start = [&] {
        arrow->SetLocalPosition({-1, 0, 0});
        current = Tween::Sequence();
        current.Append(Tween::LocalMoveX(arrow, 1.0f, 0.5f).SetEase(Ease::InOutSine))
            .Append(Tween::LocalMoveX(arrow, -1.0f, 0.5f).SetEase(Ease::InOutSine))
            .AppendCallback([&] {
                ++cycles;
                // The kill has to come before `start()`, which assigns the next sequence to
                // `current`; in the other order it would end the new one.
                current.Kill();
                start();
            })
            .SetUpdate(true);
    };
    start();
    // Each swing lasts 1 s, so 3.5 s covers three and the first half of the fourth, which leaves
    // the arrow at x = 1. The killed sequences must be gone from the active count.
    Step(35);
    EXPECT_EQ(cycles, 3);
    EXPECT_EQ(tweens->ActiveCount(), 1u);
    EXPECT_NEAR(arrow->LocalPosition().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, SequenceKeepsGoingWhenAChildTargetDiesButDiesWithItsOwnLink) {
    Transform* copy = NewTransform("copy");
    Transform* owner = NewTransform("owner");
    bool finished = false;
    auto s = Tween::Sequence();
    s.Append(Tween::Scale(copy, 1.0f, 0.2f))
        .Append(Tween::DelayedCall(0.1f, [&] { Object::DestroyImmediate(copy->GetGameObject()); }))
        .Append(Tween::Scale(copy, 0.0f, 0.2f))
        .AppendCallback([&] { finished = true; })
        .SetLink(owner);
    Step(10);
    EXPECT_TRUE(finished);

    finished = false;
    auto t = Tween::Sequence();
    t.AppendInterval(0.5f).AppendCallback([&] { finished = true; }).SetLink(owner);
    Step(2);
    // At 0.2 s the callback due at 0.5 is still ahead, so it must not run once the linked owner is
    // gone.
    Object::DestroyImmediate(owner->GetGameObject());
    Step(10);
    EXPECT_FALSE(finished);
}

TEST_F(TweenTest, SequenceRefusesBadChildren) {
    ScopedLogCapture capture;
    float v = 0.0f;
    auto started = FloatTween(v, 1.0f, 1.0f);
    Step(1);
    auto s = Tween::Sequence();
    // Both are refused: the first child has already been running on its own, the second is the
    // sequence itself.
    s.Append(started).Append(s);
    auto inner = FloatTween(v, 2.0f, 1.0f);
    s.Append(inner);
    // The third refusal: `inner` already belongs to `s`.
    Tween::Sequence().Append(inner);
    // Counted before the kill below, which logs a warning of its own.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
    inner.Kill();  // a child is the sequence's
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inside a sequence"));
}
