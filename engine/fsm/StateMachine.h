#pragma once
// A small state machine over two enumerations (states and triggers), used by the tutorials.
//
// Fire is synchronous: the exit actions of the old state, then the state change, then the entry actions of
// the new state. A trigger fired from inside an action waits until the running transition has finished, so
// actions always see a settled machine. A trigger with no transition in the current state, or whose guards
// all fail, goes to the unhandled-trigger handler and changes nothing; without a handler it is logged as an
// error (the machine never throws into the game).

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fsm_detail {

// Enum names for log lines: an ADL-visible ToString(value) when the enum has one, else the number.
template <class E>
std::string NameOf(E value) {
    if constexpr (requires { std::string(ToString(value)); }) {
        return std::string(ToString(value));
    } else if constexpr (std::is_enum_v<E>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        return std::to_string(value);
    }
}

}  // namespace fsm_detail

template <class TState, class TTrigger>
class StateMachine {
  public:
    struct Transition {
        TState Source;
        TState Destination;
        TTrigger Trigger;
        bool IsReentry() const { return Source == Destination; }
    };

    using Action = std::function<void()>;
    using TransitionAction = std::function<void(const Transition&)>;
    using Guard = std::function<bool()>;
    using UnhandledHandler =
        std::function<void(TState state, TTrigger trigger, const std::vector<std::string>& unmetGuards)>;

    class StateConfiguration {
      public:
        StateConfiguration& Permit(TTrigger trigger, TState destination) {
            return Add(trigger, Rule{RuleKind::Permit, destination, nullptr, {}});
        }
        // The first permitted transition whose guard holds is taken; the descriptions of the guards that
        // failed reach the unhandled-trigger handler when none holds.
        StateConfiguration& PermitIf(TTrigger trigger, TState destination, Guard guard,
                                     std::string guardDescription = "unnamed guard") {
            return Add(trigger,
                       Rule{RuleKind::Permit, destination, std::move(guard), std::move(guardDescription)});
        }
        // Leaves and re-enters the same state: exit and entry actions run.
        StateConfiguration& PermitReentry(TTrigger trigger) {
            return Add(trigger, Rule{RuleKind::Permit, state, nullptr, {}});
        }
        // The trigger is accepted and does nothing.
        StateConfiguration& Ignore(TTrigger trigger) {
            return Add(trigger, Rule{RuleKind::Ignore, state, nullptr, {}});
        }
        StateConfiguration& OnEntry(Action action) {
            entry.push_back([a = std::move(action)](const Transition&) { a(); });
            return *this;
        }
        StateConfiguration& OnEntry(TransitionAction action) {
            entry.push_back(std::move(action));
            return *this;
        }
        StateConfiguration& OnExit(Action action) {
            exit.push_back([a = std::move(action)](const Transition&) { a(); });
            return *this;
        }
        StateConfiguration& OnExit(TransitionAction action) {
            exit.push_back(std::move(action));
            return *this;
        }

      private:
        friend class StateMachine;
        enum class RuleKind { Permit, Ignore };
        struct Rule {
            RuleKind kind;
            TState destination;
            Guard guard;
            std::string description;
        };

        explicit StateConfiguration(TState state) : state(state) {}
        StateConfiguration& Add(TTrigger trigger, Rule rule) {
            rules[trigger].push_back(std::move(rule));
            return *this;
        }

        TState state;
        std::map<TTrigger, std::vector<Rule>> rules;
        std::vector<TransitionAction> entry;
        std::vector<TransitionAction> exit;
    };

    // The machine starts in `initial`; no entry action runs for it.
    explicit StateMachine(TState initial) : state(initial) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    StateConfiguration& Configure(TState s) {
        auto it = states.find(s);
        if (it == states.end()) it = states.emplace(s, StateConfiguration(s)).first;
        return it->second;
    }

    TState State() const { return state; }
    bool IsInState(TState s) const { return state == s; }

    void OnUnhandledTrigger(UnhandledHandler handler) { unhandled = std::move(handler); }

    // True when Fire(trigger) would be accepted now (a transition whose guard holds, or an ignore).
    bool CanFire(TTrigger trigger) const {
        std::vector<std::string> unmet;
        return Select(trigger, unmet) != nullptr;
    }

    void Fire(TTrigger trigger) {
        queue.push_back(trigger);
        if (firing) return;  // the running Fire takes it once its transition is done
        struct Reset {
            StateMachine& m;
            ~Reset() {
                m.firing = false;
                m.queue.clear();
            }
        } reset{*this};
        firing = true;
        while (!queue.empty()) {
            TTrigger next = queue.front();
            queue.pop_front();
            Process(next);
        }
    }

  private:
    using Rule = typename StateConfiguration::Rule;
    using RuleKind = typename StateConfiguration::RuleKind;

    const Rule* Select(TTrigger trigger, std::vector<std::string>& unmet) const {
        auto s = states.find(state);
        if (s == states.end()) return nullptr;
        auto r = s->second.rules.find(trigger);
        if (r == s->second.rules.end()) return nullptr;
        for (const Rule& rule : r->second) {
            if (!rule.guard || rule.guard()) return &rule;
            unmet.push_back(rule.description);
        }
        return nullptr;
    }

    void Process(TTrigger trigger) {
        std::vector<std::string> unmet;
        const Rule* rule = Select(trigger, unmet);
        if (!rule) {
            if (unhandled) {
                unhandled(state, trigger, unmet);
            } else {
                std::string text = "StateMachine: no transition from state '" + fsm_detail::NameOf(state) +
                                   "' for trigger '" + fsm_detail::NameOf(trigger) + "'";
                if (!unmet.empty()) {
                    text += "; unmet guards:";
                    for (const auto& d : unmet) text += " '" + d + "'";
                }
                Log::Error(text);
            }
            return;
        }
        if (rule->kind == RuleKind::Ignore) return;

        const Transition transition{state, rule->destination, trigger};
        // Copies of the action lists: an action may add actions to the states being run.
        if (auto from = states.find(transition.Source); from != states.end()) {
            auto actions = from->second.exit;
            for (auto& a : actions) a(transition);
        }
        state = transition.Destination;
        if (auto to = states.find(transition.Destination); to != states.end()) {
            auto actions = to->second.entry;
            for (auto& a : actions) a(transition);
        }
    }

    TState state;
    std::map<TState, StateConfiguration> states;
    UnhandledHandler unhandled;
    std::deque<TTrigger> queue;
    bool firing = false;
};

}  // namespace engine
