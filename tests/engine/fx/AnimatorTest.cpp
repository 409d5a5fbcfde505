/*
 * Plays clips through an Animator on a headless engine and checks its events, transitions, tracks
 * and extreme times. A test fills a controller with clips and states, binds it through
 * AddAnimator, then moves time by whole engine frames with Step or by the animator alone with
 * Advance. Event handlers on a component of the same object log the frame number, so one trace
 * shows both order and timing. Binding a controller enters its first state at once and applies the
 * tracks at time 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

// Writes down the animation events it receives, with the frame they came on.
class EventLog : public Component {
  public:
    std::vector<std::string> calls;
    // Entries read like End@10, the handler's name and the frame it ran on.
    void Record(const char* name) {
        calls.push_back(std::string(name) + "@" + std::to_string(Time::FrameCount()));
    }
    void ShowButtons() { Record("ShowButtons"); }
    void PlayConfetti() { Record("PlayConfetti"); }
    void Start0() { Record("Start0"); }
    void End() { Record("End"); }
    // Changes the state from inside an event, while the animator is still working through the
    // events of the clip it leaves.
    void JumpToIdle() {
        Record("JumpToIdle");
        GetComponent<Animator>()->Play("Idle");
    }
};

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        object = GameObject::Create("Chest");
        log = object->AddComponent<EventLog>();
    }
    // Comes back with the first state entered but no time played, so events at time 0 are still to
    // come.
    Animator* AddAnimator(std::shared_ptr<AnimatorController> controller) {
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }

    testing::HeadlessEngine engine{{.framesPerSecond = 10.0}};  // 0.1 s frames keep the arithmetic plain
    // Neither this pointer nor the next is deleted by the fixture.
    GameObject* object = nullptr;
    EventLog* log = nullptr;
};

TEST_F(AnimatorTest, TimedEventsFireOncePerPassInTimeOrderOnTheFrameThatCrossesThem) {
    auto open = std::make_shared<AnimationClip>("Open", 1.0f);
    // Added out of order: the clip keeps them by time.
    open->AddEvent(AnimationEvent::Call(0.55f, "ShowButtons", &EventLog::ShowButtons))
        .AddEvent(AnimationEvent::Call(0.25f, "PlayConfetti", &EventLog::PlayConfetti))
        .AddEvent(AnimationEvent::Call(0.0f, "Start0", &EventLog::Start0))
        .AddEvent(AnimationEvent::Call(1.0f, "End", &EventLog::End));
    auto pulse = std::make_shared<AnimationClip>("Pulse", 0.3f, AnimationWrap::Loop);
    pulse->AddEvent(AnimationEvent::Call(0.0f, "Start0", &EventLog::Start0))
        .AddEvent(AnimationEvent::Call(0.2f, "PlayConfetti", &EventLog::PlayConfetti));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Open", open).AddState("Pulse", pulse);
    Animator* animator = AddAnimator(controller);

    engine.Step(15);  // frames 1..15, the clip ends on frame 10 and then holds
    // Frame n covers (n - 1) * 0.1 to n * 0.1 seconds, so 0.25 falls in frame 3 and 0.55 in frame
    // 6. The event at 0 comes with the first frame, not on entering the state, and the one at the
    // very end fires once although the clip goes on holding there.
    EXPECT_EQ(log->calls,
              (std::vector<std::string>{"Start0@1", "PlayConfetti@3", "ShowButtons@6", "End@10"}));

    // A looping clip: each pass fires its events again, also when one long step spans several passes.
    log->calls.clear();
    animator->Play("Pulse");
    engine.Step(3);  // 0.3 s: one whole pass
    // Frame 18 completes the pass at 0.3 s but doesn't fire the event at 0 of the next one; that
    // event opens the next list.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start0@16", "PlayConfetti@17"}));
    log->calls.clear();
    animator->Advance(0.65f);  // passes two (from 0) and three (0..0.05) and the start of four
    // From 0.3 s the advance ends at 0.95 s: two whole passes up to 0.9 give two pairs, and the
    // fourth pass adds its first event. The frame number stays at 18 because Advance runs no
    // engine frame.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start0@18", "PlayConfetti@18", "Start0@18",
                                                    "PlayConfetti@18", "Start0@18"}));
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateDropsTheRestOfThePassAndMissingReceiversWarn) {
    auto intro = std::make_shared<AnimationClip>("Intro", 1.0f);
    // Events with equal times run in the order they were added, so JumpToIdle comes before
    // ShowButtons.
    intro->AddEvent(AnimationEvent::Call(0.1f, "JumpToIdle", &EventLog::JumpToIdle))
        .AddEvent(AnimationEvent::Call(0.1f, "ShowButtons", &EventLog::ShowButtons))
        .AddEvent({0.15f, "Missing", nullptr});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Intro", intro).AddState("Idle", nullptr);
    Animator* animator = AddAnimator(controller);
    animator->Advance(0.5f);
    // The advance to 0.5 s also spans ShowButtons and the event at 0.15, but the jump has left
    // their clip. The frame is 0 because the engine hasn't stepped.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"JumpToIdle@0"}));
    EXPECT_TRUE(animator->IsInState("Idle"));

    ScopedLogCapture capture;
    // Starts past the jump at 0.1, so going from 0.12 to 0.22 crosses only the event at 0.15.
    animator->Play("Intro", 0.12f);
    animator->Advance(0.1f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Missing' on 'Chest' has no receiver"));
}

TEST_F(AnimatorTest, TriggersAndIntegersDriveTransitionsAndTriggersWaitUntilUsed) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("StickersBoxEmptyAnimation", std::make_shared<AnimationClip>("Empty", 1.0f))
        .AddState("Show", std::make_shared<AnimationClip>("Show", 0.5f))
        .AddState("Idle", nullptr)
        .AddState("OpenFew", nullptr)
        .AddState("OpenMany", nullptr)
        .AddTrigger("show")
        .AddTrigger("open")
        .AddInteger("stickers_count")
        .OnTrigger("StickersBoxEmptyAnimation", "Show", "show")
        .AtExit("Show", "Idle")
        .AddTransition({"Idle",
                        "OpenMany",
                        {{AnimatorConditionMode::Trigger, "open"},
                         {AnimatorConditionMode::Greater, "stickers_count", 2}}})
        .AddTransition(
            {"Idle",
             "OpenFew",
             {{AnimatorConditionMode::Trigger, "open"}, {AnimatorConditionMode::Less, "stickers_count", 3}}});
    Animator* animator = AddAnimator(controller);
    ASSERT_TRUE(animator->IsInState("StickersBoxEmptyAnimation"));

    animator->SetTrigger("open");  // nothing takes it yet: it stays set
    animator->SetTrigger("show");
    engine.Step();
    EXPECT_TRUE(animator->IsInState("Show"));
    EXPECT_FALSE(animator->IsTriggerSet("show"));
    EXPECT_TRUE(animator->IsTriggerSet("open"));

    // Greater 2 and Less 3 split the integers without gap or overlap: 3 picks OpenMany, and the 1
    // set further down picks OpenFew.
    animator->SetInteger("stickers_count", 3);
    engine.Step(7);  // the show clip's end leads to Idle, where the waiting trigger is used a frame later
    EXPECT_TRUE(animator->IsInState("OpenMany"));
    // The transition that tested the trigger has used it up.
    EXPECT_FALSE(animator->IsTriggerSet("open"));

    // Time scale 0 holds a scaled animator; an unscaled one goes on.
    animator->Play("Idle");
    animator->SetInteger("stickers_count", 1);
    animator->SetTrigger("open");
    Time::SetTimeScale(0.0f);
    engine.Step();
    // The conditions for OpenFew already hold, but at scale 0 a scaled animator takes no
    // transition either.
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    engine.Step();
    EXPECT_TRUE(animator->IsInState("OpenFew"));

    ScopedLogCapture capture;
    animator->Play("NoSuchState");
    // This parameter exists, but as a trigger, so it is refused with a different warning from an
    // unknown name.
    animator->SetInteger("open", 1);
    animator->SetTrigger("nothing");
    EXPECT_TRUE(animator->IsInState("OpenFew"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "state 'NoSuchState' could not be found"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'open' is of another type"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'nothing' does not exist"));

    // Shown again: back to the entry state with the parameters at their defaults.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("StickersBoxEmptyAnimation"));
    EXPECT_EQ(animator->GetInteger("stickers_count"), 0);
}

TEST_F(AnimatorTest, TracksSetPropertiesOfTheObjectAndItsChildrenByPath) {
    GameObject* lid = GameObject::Create("Lid", object->GetTransform());
    GameObject* glow = GameObject::Create("Glow", lid->GetTransform());
    auto clip = std::make_shared<AnimationClip>("Pulse", 1.0f, AnimationWrap::Loop);
    // Paths start at the animator's object and go down by child name. The Lid keys are given
    // latest first and still have to be read by time, and the track whose path matches no object
    // must not disturb the others.
    clip->AddTrack(AnimationTrack::UniformScale("", {{0.0f, 1.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}}))
        .AddTrack(AnimationTrack::LocalPositionY("Lid", {{1.0f, 10.0f}, {0.0f, 0.0f}}))
        .AddTrack(AnimationTrack::Active("Lid/Glow", {{0.0f, 0.0f}, {0.5f, 1.0f}}))
        .AddTrack(AnimationTrack::UniformScale("Lid/Nothing", {{0.0f, 3.0f}}));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Pulse", clip);
    Animator* animator = AddAnimator(controller);
    // Already off before any time has passed, because binding applied the key at 0.
    EXPECT_FALSE(glow->ActiveSelf());

    animator->Advance(0.25f);
    // At 0.25 the scale is halfway from 1.0 to 1.2, and Lid is a quarter of the way to 10. Glow
    // isn't blended: it keeps the value of the key at 0 until the one at 0.5.
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 1.1f);
    EXPECT_FLOAT_EQ(lid->GetTransform()->LocalPosition().y, 2.5f);
    EXPECT_FALSE(glow->ActiveSelf());
    animator->Advance(0.5f);
    // At 0.75 the scale is halfway back from 1.2 to 1.0.
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 1.1f);
    EXPECT_TRUE(glow->ActiveSelf());
    animator->Advance(0.5f);  // looped to 0.25
    EXPECT_FLOAT_EQ(lid->GetTransform()->LocalPosition().y, 2.5f);
    EXPECT_FALSE(glow->ActiveSelf());
    // Normalized time isn't wrapped: the whole part counts finished passes and the fraction is the
    // place in the current one.
    EXPECT_NEAR(animator->NormalizedTime(), 1.25f, 1e-5);
}

TEST_F(AnimatorTest, TimesBeyondFloatRangeKeepTracksOnTheirKeys) {
    AnimationTrack track = AnimationTrack::UniformScale("", {{0.0f, 1.0f}, {1.0f, 2.0f}});
    // NaN has no place among the keys, so the first key's value is expected.
    EXPECT_FLOAT_EQ(track.Evaluate(std::nanf("")), 1.0f);

    // A normalized time so large that the state's time overflows: the pass restarts at its beginning.
    auto clip = std::make_shared<AnimationClip>("Pulse", 10.0f, AnimationWrap::Loop);
    clip->AddTrack(AnimationTrack::UniformScale("", {{0.0f, 1.0f}, {10.0f, 2.0f}}));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Pulse", clip, 1.0f).AddState("Other", clip, 1.0f);
    Animator* animator = AddAnimator(controller);
    // 3.0e38 passes of 10 s would be 3.0e39 s, beyond the largest float of about 3.4e38.
    animator->Play("Other", 3.0e38f);
    EXPECT_TRUE(std::isfinite(object->GetTransform()->LocalScale().x));
    animator->Advance(5.0f);
    // From the restart at 0, 5 of 10 seconds is halfway from 1 to 2.
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 1.5f);
}

TEST_F(AnimatorTest, StatesAddedToABoundControllerLeaveTheCurrentStateIntact) {
    auto grow = std::make_shared<AnimationClip>("Grow", 1.0f);
    grow->AddTrack(AnimationTrack::UniformScale("", {{0.0f, 1.0f}, {1.0f, 3.0f}}));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Grow", grow, 2.0f);
    Animator* animator = AddAnimator(controller);
    // The controller's state list grows (and moves) while the animator plays one of its states.
    for (int i = 0; i < 64; ++i) controller->AddState("Extra" + std::to_string(i), nullptr);
    // Added after binding, and still has to be followed when Grow ends.
    controller->AtExit("Grow", "Extra7");
    animator->Advance(0.25f);
    EXPECT_TRUE(animator->IsInState("Grow"));
    // 0.25 s at speed 2 is 0.5 s into the clip, halfway from 1 to 3.
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 2.0f)
        << "the state's own speed of 2 still applies";
    // Another 0.25 s brings the clip to 0.5 + 0.5 = 1 s, its end.
    animator->Advance(0.25f);
    EXPECT_TRUE(animator->IsInState("Extra7"));
}

}  // namespace
}  // namespace engine
