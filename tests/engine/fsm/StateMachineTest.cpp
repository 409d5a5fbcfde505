/*
 * Drives a small state machine and checks which callbacks run, and in what order. Fire looks in
 * the current state for a transition whose guard holds, runs the exit actions, changes the state
 * and runs the entry actions. A trigger with no such transition goes to the unhandled handler or,
 * if none is set, to the error log. The callbacks write to locals captured by reference, which the
 * test then compares with the expected trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fsm/StateMachine.h"

using namespace engine;

namespace {

enum class Step { Wait, First, Second, Done };
// Has no ToString, so the error log shows a cue as its number; Go is 0.
enum class Cue { Go, Next, Back, Noise };

// Sits in the same namespace as Step, where argument-dependent lookup can find it from the
// template.
std::string_view ToString(Step s) {
    switch (s) {
        case Step::Wait:
            return "WAIT";
        case Step::First:
            return "FIRST";
        case Step::Second:
            return "SECOND";
        case Step::Done:
            return "DONE";
    }
    // Reached only for a value outside the enum.
    return "?";
}

using Machine = StateMachine<Step, Cue>;

}  // namespace

TEST(StateMachine, FireRunsExitThenChangeThenEntry) {
    Machine m(Step::Wait);
    std::vector<std::string> trace;
    m.Configure(Step::Wait)
        .Permit(Cue::Go, Step::First)
        .OnExit([&] { trace.push_back("exit wait, state " + std::string(ToString(m.State()))); })
        .OnExit([&](const Machine::Transition& t) {
            trace.push_back("exit2 " + std::string(ToString(t.Source)) + "->" +
                            std::string(ToString(t.Destination)));
        });
    m.Configure(Step::First)
        .OnEntry([&] { trace.push_back("enter first, state " + std::string(ToString(m.State()))); })
        .OnEntry([&] { trace.push_back("enter first 2"); });

    EXPECT_TRUE(trace.empty()) << "the start state runs no entry action";
    m.Fire(Cue::Go);
    EXPECT_EQ(m.State(), Step::First);
    // The last exit action changes nothing yet: WAIT is still current during the exits and FIRST
    // during the entries. Within each group the actions run in the order they were added, with or
    // without a Transition parameter.
    EXPECT_EQ(trace, (std::vector<std::string>{"exit wait, state WAIT", "exit2 WAIT->FIRST",
                                               "enter first, state FIRST", "enter first 2"}));
}

TEST(StateMachine, GuardsPickTheFirstThatHoldsAndReportUnmetDescriptions) {
    Machine m(Step::Wait);
    bool firstAllowed = false;
    bool secondAllowed = false;
    // The guards read the flags by reference when they are asked, so setting a flag later changes
    // the outcome without configuring again.
    m.Configure(Step::Wait)
        .PermitIf(
            Cue::Go, Step::First, [&] { return firstAllowed; }, "first allowed")
        .PermitIf(
            Cue::Go, Step::Second, [&] { return secondAllowed; }, "second allowed");

    std::vector<std::string> seenUnmet;
    int unhandledCalls = 0;
    m.OnUnhandledTrigger([&](Step s, Cue c, const std::vector<std::string>& unmet) {
        ++unhandledCalls;
        EXPECT_EQ(s, Step::Wait);
        EXPECT_EQ(c, Cue::Go);
        seenUnmet = unmet;
    });

    EXPECT_FALSE(m.CanFire(Cue::Go));
    m.Fire(Cue::Go);
    EXPECT_EQ(m.State(), Step::Wait);
    // The single call comes from Fire; CanFire asked the same guards without reporting.
    EXPECT_EQ(unhandledCalls, 1);
    EXPECT_EQ(seenUnmet, (std::vector<std::string>{"first allowed", "second allowed"}));

    // The first guard still fails, so the search has to go on to the second.
    secondAllowed = true;
    EXPECT_TRUE(m.CanFire(Cue::Go));
    m.Fire(Cue::Go);
    EXPECT_EQ(m.State(), Step::Second);
    EXPECT_EQ(unhandledCalls, 1);
}

TEST(StateMachine, UnknownTriggerGoesToHandlerWithNoGuardsAndChangesNothing) {
    Machine m(Step::Wait);
    m.Configure(Step::Wait).Permit(Cue::Go, Step::First);
    // Starts non-empty, so that an empty list afterwards proves the handler ran.
    std::vector<std::string> unmet{"sentinel"};
    m.OnUnhandledTrigger([&](Step, Cue, const std::vector<std::string>& u) { unmet = u; });
    m.Fire(Cue::Noise);
    EXPECT_EQ(m.State(), Step::Wait);
    EXPECT_TRUE(unmet.empty());

    // A state with no configuration at all is handled the same way.
    m.Fire(Cue::Go);
    // The Go before this was permitted and led to First, which has no configuration; the list is
    // refilled for the next one.
    unmet = {"sentinel"};
    m.Fire(Cue::Go);
    EXPECT_EQ(m.State(), Step::First);
    EXPECT_TRUE(unmet.empty());
}

TEST(StateMachine, WithoutHandlerAnUnhandledTriggerIsAnErrorLogNamingStateTriggerAndGuards) {
    ScopedLogCapture capture;
    Machine m(Step::Wait);
    m.Configure(Step::Wait)
        .PermitIf(
            Cue::Go, Step::First, [] { return false; }, "level is five");
    m.Fire(Cue::Go);
    EXPECT_EQ(m.State(), Step::Wait);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "WAIT"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "level is five"));
    // Triggers without a ToString are named by number.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'0'"));
}

TEST(StateMachine, IgnoreAndReentry) {
    Machine m(Step::First);
    int entries = 0, exits = 0, unhandled = 0;
    m.Configure(Step::First)
        .Ignore(Cue::Noise)
        .PermitReentry(Cue::Back)
        .OnEntry([&](const Machine::Transition& t) {
            EXPECT_TRUE(t.IsReentry());
            ++entries;
        })
        .OnExit([&] { ++exits; });
    m.OnUnhandledTrigger([&](Step, Cue, const std::vector<std::string>&) { ++unhandled; });

    EXPECT_TRUE(m.CanFire(Cue::Noise));
    m.Fire(Cue::Noise);
    // An ignored trigger can be fired, yet it runs no action and doesn't count as unhandled.
    EXPECT_EQ(entries + exits + unhandled, 0);

    // Reentry leaves and enters the same state, so both kinds of action run once.
    m.Fire(Cue::Back);
    EXPECT_EQ(m.State(), Step::First);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(entries, 1);
}

TEST(StateMachine, TriggerFiredInsideAnActionRunsAfterTheTransitionCompletes) {
    Machine m(Step::Wait);
    std::vector<std::string> trace;
    m.Configure(Step::Wait).Permit(Cue::Go, Step::First).OnExit([&] { trace.push_back("exit wait"); });
    m.Configure(Step::First)
        .Permit(Cue::Next, Step::Done)
        .OnEntry([&] {
            // Held back until the running transition is complete. If it ran on the spot, Done
            // would be entered before the second entry action of First, which expects to see
            // FIRST.
            m.Fire(Cue::Next);
            trace.push_back("enter first (after fire)");
        })
        .OnEntry([&] { trace.push_back("enter first 2, state " + std::string(ToString(m.State()))); })
        .OnExit([&] { trace.push_back("exit first"); });
    m.Configure(Step::Done).OnEntry([&] { trace.push_back("enter done"); });

    m.Fire(Cue::Go);
    // The outer Fire returns only after the held trigger has run too.
    EXPECT_EQ(m.State(), Step::Done);
    EXPECT_EQ(trace, (std::vector<std::string>{"exit wait", "enter first (after fire)",
                                               "enter first 2, state FIRST", "exit first", "enter done"}));
}
