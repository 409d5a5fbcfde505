#pragma once
// The publish/subscribe channel the game's parts talk through. Handlers are keyed by the exact signal type
// named at the call (never the dynamic type of the record), run synchronously in subscription order, and a
// subscriber object holds at most one subscription per type. A fire walks a snapshot of the list and calls
// an entry only while it is still subscribed, so removals during a fire take effect at once and additions
// wait for the next fire. Main thread only; other threads go through the Dispatcher.
//
// A handler takes `const T*`: the record of Fire(record), or nullptr for Fire<T>() without a record. The
// pointer is valid only during the fire; keep a copy of anything needed later.
//
// The subscriber is the object whose method runs. Member-function overloads make that true by
// construction; the std::function overloads take the owner explicitly. Unsubscribe goes by owner: any
// subscription of that object to that type is removed, whichever method it named.
//
// Components, services and commands hold a `SignalBus::Subscriptions<Self>` member instead of pairing
// Subscribe and Unsubscribe by hand: it subscribes on the bus that is `instance` at its first Add and
// leaves exactly that bus (if it still exists) on Clear or when it is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class SignalBus {
  public:
    // The bus being constructed becomes `instance` (the boot object owns it and keeps the same pointer).
    SignalBus();
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    static SignalBus* instance;
    void SetInstance() { instance = this; }

    template <class Owner>
    class Subscriptions;

    // A subscription without an object or without a handler is refused with an error: it could only fail
    // inside a later fire.
    template <class TSignal, class Owner>
    void Subscribe(Owner* owner, void (Owner::*handler)(const TSignal*)) {
        if (!owner || !handler) return RefuseSubscription(typeid(TSignal));
        SubscribeInternal<TSignal>([owner, handler](const void* s) { (owner->*handler)(Cast<TSignal>(s)); },
                                   owner);
    }
    template <class TSignal, class Owner>
    void Subscribe(Owner* owner, void (Owner::*handler)()) {
        if (!owner || !handler) return RefuseSubscription(typeid(TSignal));
        SubscribeInternal<TSignal>([owner, handler](const void*) { (owner->*handler)(); }, owner);
    }
    template <class TSignal>
    void Subscribe(const void* owner, std::function<void(const TSignal*)> callback) {
        if (!owner || !callback) return RefuseSubscription(typeid(TSignal));
        SubscribeInternal<TSignal>([cb = std::move(callback)](const void* s) { cb(Cast<TSignal>(s)); },
                                   owner);
    }
    template <class TSignal>
    void Subscribe(const void* owner, std::function<void()> callback) {
        if (!owner || !callback) return RefuseSubscription(typeid(TSignal));
        SubscribeInternal<TSignal>([cb = std::move(callback)](const void*) { cb(); }, owner);
    }

    template <class TSignal>
    void Fire(const TSignal& signal) {
        FireInternal(std::type_index(typeid(TSignal)), &signal);
    }
    template <class TSignal>
    void Fire() {
        FireInternal(std::type_index(typeid(TSignal)), nullptr);
    }

    template <class TSignal>
    void Unsubscribe(const void* owner) {
        UnsubscribeInternal(std::type_index(typeid(TSignal)), owner);
    }
    template <class TSignal>
    void TryUnsubscribe(const void* owner) {
        Unsubscribe<TSignal>(owner);
    }
    // Every subscription of the owner, all types; for components tearing down.
    void UnsubscribeAll(const void* owner);

    template <class TSignal>
    bool IsSubscribed(const void* owner) const {
        return IsSubscribedInternal(std::type_index(typeid(TSignal)), owner);
    }
    template <class TSignal>
    std::size_t SubscriberCount() const {
        auto it = callbacks.find(std::type_index(typeid(TSignal)));
        return it == callbacks.end() ? 0 : it->second.entries.size();
    }

  private:
    using Handler = std::function<void(const void*)>;
    struct Entry {
        const void* owner;
        uint64_t serial;
        Handler handler;
    };

    template <class TSignal>
    static const TSignal* Cast(const void* s) {
        return static_cast<const TSignal*>(s);
    }
    // False when the owner already had a subscription to the type.
    template <class TSignal>
    bool SubscribeInternal(Handler handler, const void* owner) {
        return SubscribeEntry(std::type_index(typeid(TSignal)), std::move(handler), owner);
    }
    bool SubscribeEntry(std::type_index type, Handler handler, const void* owner);
    static void RefuseSubscription(const std::type_info& type);
    static void NoBus(const std::type_info& owner, const std::type_info& type);
    void FireInternal(std::type_index type, const void* signal);
    void UnsubscribeInternal(std::type_index type, const void* owner);
    bool IsSubscribedInternal(std::type_index type, const void* owner) const;

    // unordered_map keeps references to its values valid across rehashing, and lists are never erased, so
    // a fire may hold a reference to its live list while handlers subscribe to new types.
    // A level subscribes thousands of pieces to one type: the owner set keeps a subscription's duplicate
    // check constant, and the removal count lets a fire skip its still-subscribed check while nobody left.
    struct List {
        std::vector<Entry> entries;
        std::unordered_set<const void*> owners;
        uint64_t removals = 0;
    };
    void Remove(List& list, const void* owner);
    std::unordered_map<std::type_index, List> callbacks;
    uint64_t nextSerial = 1;
    // Subscriptions hold it weakly, so a bus that is gone (or another bus at the same address) is never
    // touched when they leave.
    std::shared_ptr<SignalBus* const> life = std::make_shared<SignalBus* const>(this);
};

template <class Owner>
class SignalBus::Subscriptions {
  public:
    explicit Subscriptions(Owner* owner) : owner(owner) {}
    // Bound to `bus` rather than to the bus that is `instance` at the first Add.
    Subscriptions(Owner* owner, SignalBus& bus) : owner(owner), bound(bus.life) {}
    ~Subscriptions() { Clear(); }
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    // Subscribes the owner's `handler`; false (and an error) without a bus or an owner, false when the
    // owner already has a subscription to TSignal.
    template <class TSignal>
    bool Add(void (Owner::*handler)(const TSignal*)) {
        return AddEntry<TSignal>(handler);
    }
    template <class TSignal>
    bool Add(void (Owner::*handler)()) {
        return AddEntry<TSignal>(handler);
    }

    // Leaves the one type TSignal if it was added here (nothing happens otherwise).
    template <class TSignal>
    void Remove() {
        const std::type_index type(typeid(TSignal));
        for (auto it = types.begin(); it != types.end(); ++it) {
            if (*it != type) continue;
            types.erase(it);
            if (SignalBus* bus = Bus()) bus->UnsubscribeInternal(type, owner);
            return;
        }
    }

    // Leaves every type added here, on the bus they were added on; a bus that is gone is left alone.
    void Clear() {
        if (SignalBus* bus = Bus())
            for (const std::type_index& type : types) bus->UnsubscribeInternal(type, owner);
        types.clear();
        bound.reset();
    }

    // The bus subscribed on, while it exists.
    SignalBus* Bus() const {
        const auto life = bound.lock();
        return life ? *life : nullptr;
    }
    std::size_t Count() const { return Bus() ? types.size() : 0; }

  private:
    template <class TSignal, class Handler>
    bool AddEntry(Handler handler) {
        SignalBus* bus = Bus();
        if (!bus) {
            types.clear();  // whatever was added left with its bus
            bus = SignalBus::instance;
            if (bus) bound = bus->life;
        }
        if (!bus) {
            NoBus(typeid(Owner), typeid(TSignal));
            return false;
        }
        if (!owner || !handler) {
            RefuseSubscription(typeid(TSignal));
            return false;
        }
        if (!SubscribeOn<TSignal>(*bus, handler)) return false;
        types.emplace_back(typeid(TSignal));
        return true;
    }
    template <class TSignal>
    bool SubscribeOn(SignalBus& bus, void (Owner::*handler)(const TSignal*)) {
        return bus.SubscribeInternal<TSignal>(
            [o = owner, handler](const void* s) { (o->*handler)(Cast<TSignal>(s)); }, owner);
    }
    template <class TSignal>
    bool SubscribeOn(SignalBus& bus, void (Owner::*handler)()) {
        return bus.SubscribeInternal<TSignal>([o = owner, handler](const void*) { (o->*handler)(); }, owner);
    }

    Owner* owner;
    std::weak_ptr<SignalBus* const> bound;
    std::vector<std::type_index> types;
};
