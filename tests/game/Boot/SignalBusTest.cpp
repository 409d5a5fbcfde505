#include "game/Boot/SignalBus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

struct Base {
    int value = 0;
};
struct Derived : Base {};
struct Other {};

// A subscriber that records its calls into a shared log.
struct Recorder {
    std::string name;
    std::vector<std::string>* log;
    void OnA(const Base* s) { log->push_back(name + ":A" + (s ? std::to_string(s->value) : "-")); }
    void OnB(const Base*) { log->push_back(name + ":B"); }
    void OnBare() { log->push_back(name + ":bare"); }
};

TEST(SignalBus, DeliversByTheExactTypeNamedAtTheCall) {
    SignalBus bus;
    std::vector<std::string> log;
    Recorder base{"base", &log}, derived{"derived", &log};
    bus.Subscribe<Base>(&base, &Recorder::OnA);
    bus.Subscribe<Derived>(&derived, [&](const Derived*) { log.push_back("derived"); });

    bus.Fire(Derived{});        // names Derived: the Base subscriber does not hear it
    bus.Fire<Base>(Derived{});  // names Base: only the Base subscriber
    bus.Fire(Other{});          // nobody subscribed: nothing happens
    EXPECT_EQ(log, (std::vector<std::string>{"derived", "base:A0"}));
}

TEST(SignalBus, FireWithoutRecordGivesTypedHandlersNull) {
    SignalBus bus;
    std::vector<std::string> log;
    Recorder a{"a", &log}, b{"b", &log};
    bus.Subscribe<Base>(&a, &Recorder::OnA);
    bus.Subscribe<Base>(&b, &Recorder::OnBare);
    bus.Fire<Base>();
    bus.Fire(Base{7});
    EXPECT_EQ(log, (std::vector<std::string>{"a:A-", "b:bare", "a:A7", "b:bare"}));
}

TEST(SignalBus, OneSubscriptionPerObjectAndTypeRemovedByOwner) {
    SignalBus bus;
    std::vector<std::string> log;
    Recorder r{"r", &log};
    bus.Subscribe<Base>(&r, &Recorder::OnA);
    bus.Subscribe<Base>(&r, &Recorder::OnB);      // same object: dropped silently
    bus.Subscribe<Other>(&r, &Recorder::OnBare);  // another type is a separate subscription
    bus.Fire(Base{1});
    EXPECT_EQ(log, (std::vector<std::string>{"r:A1"}));

    bus.Unsubscribe<Base>(&r);  // whichever method: the owner's subscription goes
    bus.Unsubscribe<Base>(&r);  // nothing left: silently nothing
    bus.Fire(Base{2});
    bus.Fire(Other{});
    EXPECT_EQ(log, (std::vector<std::string>{"r:A1", "r:bare"}));
}

TEST(SignalBus, SubscriptionWithoutSubscriberOrHandlerIsRefused) {
    SignalBus bus;
    std::vector<std::string> log;
    Recorder r{"r", &log};
    engine::ScopedLogCapture capture;
    bus.Subscribe<Base>(static_cast<Recorder*>(nullptr), &Recorder::OnA);
    bus.Subscribe<Base>(&r, static_cast<void (Recorder::*)()>(nullptr));
    bus.Subscribe<Base>(&r, std::function<void(const Base*)>());
    bus.Subscribe<Other>(&r, std::function<void()>());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 4u);
    EXPECT_EQ(bus.SubscriberCount<Base>() + bus.SubscriberCount<Other>(), 0u);
    bus.Fire(Base{1});  // nothing to call, nothing thrown
    bus.Fire<Other>();
    bus.Subscribe<Base>(&r, &Recorder::OnA);  // the refused ones took no slot
    bus.Fire(Base{2});
    EXPECT_EQ(log, (std::vector<std::string>{"r:A2"}));
}

TEST(SignalBus, FireWalksASnapshotCheckedAgainstTheLiveList) {
    SignalBus bus;
    std::vector<std::string> log;
    Recorder b{"B", &log}, c{"C", &log}, d{"D", &log};
    int a = 0;
    bool firstFire = true;
    bus.Subscribe<Base>(&a, [&](const Base*) {
        log.push_back("A");
        if (firstFire) {
            bus.Unsubscribe<Base>(&b);                // removed before its turn: skipped
            bus.Subscribe<Base>(&d, &Recorder::OnB);  // added during the fire: from the next fire on
        }
    });
    bus.Subscribe<Base>(&b, &Recorder::OnB);
    bus.Subscribe<Base>(&c, &Recorder::OnB);
    bus.Fire(Base{});
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C:B"}));
    firstFire = false;
    log.clear();
    bus.Fire(Base{});
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C:B", "D:B"}));
}

TEST(SignalBus, ResubscribingInsideOwnHandlerIsNotCalledAgainAndMovesLast) {
    SignalBus bus;
    std::vector<std::string> log;
    int self = 0, other = 0;
    std::function<void(const Base*)> handler;
    handler = [&](const Base*) {
        log.push_back("self");
        bus.Unsubscribe<Base>(&self);
        bus.Subscribe<Base>(&self, handler);
    };
    bus.Subscribe<Base>(&self, handler);
    bus.Subscribe<Base>(&other, [&](const Base*) { log.push_back("other"); });
    bus.Fire(Base{});
    bus.Fire(Base{});
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other", "other", "self"}));
}

TEST(SignalBus, ThrowingHandlerStopsThatFireOnly) {
    SignalBus bus;
    std::vector<std::string> log;
    int a = 0, b = 0;
    bool fail = true;
    bus.Subscribe<Base>(&a, [&](const Base*) {
        log.push_back("a");
        if (fail) throw std::runtime_error("boom");
    });
    bus.Subscribe<Base>(&b, [&](const Base*) { log.push_back("b"); });
    EXPECT_THROW(bus.Fire(Base{}), std::runtime_error);
    fail = false;
    bus.Fire(Base{});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
}

TEST(SignalBus, NestedFireCompletesBeforeTheOuterGoesOn) {
    SignalBus bus;
    std::vector<std::string> log;
    int a = 0, b = 0;
    bus.Subscribe<Base>(&a, [&](const Base* s) {
        log.push_back("a" + std::to_string(s->value));
        if (s->value == 0) bus.Fire(Base{1});
    });
    bus.Subscribe<Base>(&b, [&](const Base* s) { log.push_back("b" + std::to_string(s->value)); });
    bus.Fire(Base{0});
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
}

TEST(SignalBus, UnsubscribeAllRemovesEveryTypeOfTheOwnerAndSetsInstance) {
    SignalBus bus;
    EXPECT_EQ(SignalBus::instance, &bus);
    int owner = 0, kept = 0;
    bus.Subscribe<Base>(&owner, std::function<void()>([] {}));
    bus.Subscribe<Other>(&owner, std::function<void()>([] {}));
    bus.Subscribe<Other>(&kept, std::function<void()>([] {}));
    bus.UnsubscribeAll(&owner);
    EXPECT_FALSE(bus.IsSubscribed<Base>(&owner));
    EXPECT_FALSE(bus.IsSubscribed<Other>(&owner));
    EXPECT_TRUE(bus.IsSubscribed<Other>(&kept));
}

}  // namespace
