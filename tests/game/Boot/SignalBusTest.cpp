/*
 * Pins down how the bus matches, orders and removes subscriptions. A subscription is found by
 * signal type and subscriber address, and Fire calls the handlers in the order they joined before
 * it returns. A handler may take the signal or nothing, and may change the list or fire again
 * while it runs. The later cases cover Subscriptions, a holder owned by the subscriber that binds
 * to a bus, remembers what it added and removes just that on Clear or destruction.
 */
#include "game/Boot/SignalBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Carries a value so that a handler can show which record reached it. Derived inherits from it and
// Other does not, which separates matching by exact type from matching by inheritance.
struct Base {
    int value = 0;
};
struct Derived : Base {};
struct Other {};

// A subscriber that records its calls into a shared log.
struct Recorder {
    // Prefix of each entry, so that one log shared by several recorders shows who was called and
    // when.
    std::string name;
    std::vector<std::string>* log;
    // A null record is logged as "-", which keeps a fire without a record apart from one whose
    // value is 0.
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
    // The 0 in "base:A0" is the default value in the Base part of the fired Derived.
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
    // OnBare takes no record, so both fires look alike to it, while OnA sees null first and then
    // 7.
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
    // The last entry comes from the Other fire: removing the Base subscription left the owner's
    // other type in place.
    EXPECT_EQ(log, (std::vector<std::string>{"r:A1", "r:bare"}));
}

TEST(SignalBus, SubscriptionWithoutSubscriberOrHandlerIsRefused) {
    SignalBus bus;
    std::vector<std::string> log;
    Recorder r{"r", &log};
    engine::ScopedLogCapture capture;
    // Each of the four calls lacks one half: first the subscriber, then the handler as a null
    // member pointer, an empty typed function and an empty bare one. The casts give the null
    // pointers a type, so that the templates can be resolved.
    bus.Subscribe<Base>(static_cast<Recorder*>(nullptr), &Recorder::OnA);
    bus.Subscribe<Base>(&r, static_cast<void (Recorder::*)()>(nullptr));
    bus.Subscribe<Base>(&r, std::function<void(const Base*)>());
    bus.Subscribe<Other>(&r, std::function<void()>());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 4u);
    // The counts are unsigned, so a sum of 0 means that both are 0.
    EXPECT_EQ(bus.SubscriberCount<Base>() + bus.SubscriberCount<Other>(), 0u);
    bus.Fire(Base{1});  // nothing to call, nothing thrown
    bus.Fire<Other>();
    bus.Subscribe<Base>(&r, &Recorder::OnA);  // the refused ones took no slot
    bus.Fire(Base{2});
    EXPECT_EQ(log, (std::vector<std::string>{"r:A2"}));
}

TEST(SignalBus, CallbackSubscriptionWithoutOwnerIsRefused) {
    SignalBus bus;
    std::vector<std::string> log;
    engine::ScopedLogCapture capture;
    // No owner could ever unsubscribe it again.
    bus.Subscribe<Base>(nullptr,
                        std::function<void(const Base*)>([&](const Base*) { log.push_back("typed"); }));
    bus.Subscribe<Other>(nullptr, std::function<void()>([&] { log.push_back("bare"); }));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(
        capture.Contains("SignalBus: a subscription to (anonymous namespace)::Base without a subscriber or a "
                         "handler is refused"));
    EXPECT_EQ(bus.SubscriberCount<Base>() + bus.SubscriberCount<Other>(), 0u);
    bus.Fire(Base{});
    bus.Fire(Other{});
    EXPECT_TRUE(log.empty());
}

TEST(SignalBus, FireWalksASnapshotCheckedAgainstTheLiveList) {
    SignalBus bus;
    std::vector<std::string> log;
    Recorder b{"B", &log}, c{"C", &log}, d{"D", &log};
    // Only its address is used, as the owner under which the lambda is subscribed.
    int a = 0;
    bool firstFire = true;
    // A runs first and edits the list under the running fire, which began with A, B and C. B is
    // gone when its turn comes and D is not in the snapshot, so the first round logs A and C. The
    // second round has A, C and D.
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
    // Declared before it is assigned, so that the lambda can capture it by reference and hand
    // itself back to the bus.
    std::function<void(const Base*)> handler;
    handler = [&](const Base*) {
        log.push_back("self");
        // This takes the running entry off the list while the lambda goes on using its captures,
        // so the bus must keep the function alive until it returns.
        bus.Unsubscribe<Base>(&self);
        bus.Subscribe<Base>(&self, handler);
    };
    bus.Subscribe<Base>(&self, handler);
    bus.Subscribe<Base>(&other, [&](const Base*) { log.push_back("other"); });
    bus.Fire(Base{});
    bus.Fire(Base{});
    // In the first fire self leaves and rejoins behind other, and its new entry is not called in
    // that round. The second fire therefore reaches other first and self last.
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
    // The exception comes out of Fire itself, so b is not reached this time. Both subscriptions
    // survive, as the next fire shows by calling a and then b.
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
        // The value ends the recursion: signal 0 fires signal 1, which fires nothing further.
        if (s->value == 0) bus.Fire(Base{1});
    });
    bus.Subscribe<Base>(&b, [&](const Base* s) { log.push_back("b" + std::to_string(s->value)); });
    bus.Fire(Base{0});
    // The inner fire serves a and b with 1 before the outer one gets to b with 0, so b hears the
    // later signal first.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
}

TEST(SignalBus, UnsubscribeAllRemovesEveryTypeOfTheOwnerAndSetsInstance) {
    SignalBus bus;
    // Constructing a bus is enough to make it the current one.
    EXPECT_EQ(SignalBus::instance, &bus);
    int owner = 0, kept = 0;
    bus.Subscribe<Base>(&owner, std::function<void()>([] {}));
    bus.Subscribe<Other>(&owner, std::function<void()>([] {}));
    // Shares the type Other with owner, so its survival shows that removal goes by owner and not
    // by signal type.
    bus.Subscribe<Other>(&kept, std::function<void()>([] {}));
    bus.UnsubscribeAll(&owner);
    EXPECT_FALSE(bus.IsSubscribed<Base>(&owner));
    EXPECT_FALSE(bus.IsSubscribed<Other>(&owner));
    EXPECT_TRUE(bus.IsSubscribed<Other>(&kept));
}

// A component-like subscriber: its subscriptions are a member, as in the game.
struct Listener {
    std::vector<std::string>* log;
    // Being the last member it is destroyed first, so the handlers are off the bus before the rest
    // of the object goes. The address passed in is the owner of its subscriptions.
    SignalBus::Subscriptions<Listener> subscriptions{this};
    void OnBase(const Base* s) { log->push_back("base" + (s ? std::to_string(s->value) : std::string("-"))); }
    void OnOther() { log->push_back("other"); }
};

TEST(SignalBusSubscriptions, AddSubscribesBothHandlerFormsOnTheCurrentBus) {
    SignalBus bus;
    std::vector<std::string> log;
    Listener listener{&log};
    // The signal type is deduced from the handler's parameter. OnOther has no parameter, so the
    // next line must name the type.
    EXPECT_TRUE(listener.subscriptions.Add(&Listener::OnBase));
    EXPECT_TRUE(listener.subscriptions.Add<Other>(&Listener::OnOther));
    EXPECT_FALSE(listener.subscriptions.Add<Base>(&Listener::OnBase));  // one per type, as on the bus
    EXPECT_EQ(listener.subscriptions.Bus(), &bus);
    EXPECT_EQ(listener.subscriptions.Count(), 2u);
    bus.Fire(Base{3});
    bus.Fire<Base>();
    bus.Fire(Other{});
    EXPECT_EQ(log, (std::vector<std::string>{"base3", "base-", "other"}));
}

TEST(SignalBusSubscriptions, ClearAndDestructionLeaveOnlyTheirOwnSubscriptions) {
    SignalBus bus;
    std::vector<std::string> log;
    Recorder other{"other", &log};
    bus.Subscribe<Base>(&other, &Recorder::OnA);
    {
        Listener listener{&log};
        listener.subscriptions.Add(&Listener::OnBase);
        listener.subscriptions.Add<Other>(&Listener::OnOther);
        listener.subscriptions.Clear();
        EXPECT_FALSE(bus.IsSubscribed<Base>(&listener));
        EXPECT_FALSE(bus.IsSubscribed<Other>(&listener));
        EXPECT_EQ(listener.subscriptions.Count(), 0u);

        listener.subscriptions.Add(&Listener::OnBase);  // usable again after a clear
        // Still subscribed when the block ends, which leaves this removal to the destructor.
        EXPECT_TRUE(bus.IsSubscribed<Base>(&listener));
    }
    EXPECT_EQ(bus.SubscriberCount<Base>(), 1u);  // the destroyed listener left; the other one stays
    bus.Fire(Base{1});
    EXPECT_EQ(log, (std::vector<std::string>{"other:A1"}));
}

TEST(SignalBusSubscriptions, LeaveOnlyTheBusTheySubscribedOn) {
    std::vector<std::string> log;
    // Held by pointer so that the bus can be destroyed while the listener lives on.
    auto first = std::make_unique<SignalBus>();
    Listener listener{&log};
    listener.subscriptions.Add(&Listener::OnBase);

    SignalBus second;  // now the instance; the listener is on it too, by hand
    second.Subscribe<Base>(&listener, &Listener::OnBase);
    // Clear returns to the bus the holder was bound to, not to the current one. The entry made by
    // hand on second stays, although it has the same owner and type.
    listener.subscriptions.Clear();
    EXPECT_FALSE(first->IsSubscribed<Base>(&listener));
    EXPECT_TRUE(second.IsSubscribed<Base>(&listener));

    // A bus that is gone is not touched, even when a new one takes its place.
    SignalBus::instance = first.get();
    // After Clear the holder is free to bind again, and it takes first because that is the
    // instance once more.
    listener.subscriptions.Add(&Listener::OnBase);
    first.reset();
    // The new bus may be given the very address that was just freed, so comparing raw addresses
    // would not be enough to tell it from the old one.
    auto third = std::make_unique<SignalBus>();
    third->Subscribe<Base>(&listener, &Listener::OnBase);
    // The holder reports null instead of a dangling address, which is how the Clear below knows to
    // leave third alone.
    EXPECT_EQ(listener.subscriptions.Bus(), nullptr);
    listener.subscriptions.Clear();
    EXPECT_TRUE(third->IsSubscribed<Base>(&listener));

    // The next Add binds to the bus of now.
    Listener late{&log};
    EXPECT_TRUE(late.subscriptions.Add<Other>(&Listener::OnOther));
    EXPECT_EQ(late.subscriptions.Bus(), third.get());
}

TEST(SignalBusSubscriptions, BoundToAGivenBusIgnoreTheInstance) {
    SignalBus given;
    // Built second, so its constructor takes the instance over from given.
    SignalBus current;  // the instance
    std::vector<std::string> log;
    Listener listener{&log};
    SignalBus::Subscriptions<Listener> onGiven(&listener, given);
    onGiven.Add(&Listener::OnBase);
    EXPECT_TRUE(given.IsSubscribed<Base>(&listener));
    EXPECT_FALSE(current.IsSubscribed<Base>(&listener));
}

TEST(SignalBusSubscriptions, WithoutABusOrOwnerAddIsAnErrorNamingBoth) {
    std::vector<std::string> log;
    engine::ScopedLogCapture capture;
    // The pointer is static and may hold a value from earlier, so it is cleared here instead of
    // being taken as null.
    SignalBus::instance = nullptr;
    Listener listener{&log};
    EXPECT_FALSE(listener.subscriptions.Add(&Listener::OnBase));
    EXPECT_TRUE(
        capture.Contains("SignalBus: (anonymous namespace)::Listener can not subscribe to "
                         "(anonymous namespace)::Base: there is no signal bus"));

    // From here on a bus exists, so the second refusal can only come from the null owner.
    SignalBus bus;
    SignalBus::Subscriptions<Listener> ownerless(nullptr);
    EXPECT_FALSE(ownerless.Add(&Listener::OnBase));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(bus.SubscriberCount<Base>(), 0u);
}

}  // namespace
