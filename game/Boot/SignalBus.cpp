/*
 * Keeps one list of handlers per signal type and walks a copy of it when a signal fires.
 * SubscribeEntry and Remove change a list's entries and owner set together, so both hold the same
 * owners. The serials and the removals counter tell FireInternal whether an entry of its copy
 * still counts.
 */
#include "game/Boot/SignalBus.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

SignalBus* SignalBus::instance = nullptr;

SignalBus::SignalBus() {
    instance = this;
}

SignalBus::~SignalBus() {
    // A newer bus may already be instance: when Services assigns a new bus over an old one, the
    // new one is constructed before the old is destroyed.
    if (instance == this) instance = nullptr;
}

bool SignalBus::SubscribeEntry(std::type_index type, Handler handler, const void* owner) {
    List& list = callbacks[type];
    // One subscription per object and type; later ones drop.
    if (!list.owners.insert(owner).second) return false;
    // Serials only grow, so an owner that leaves with serial 5 and joins again during a fire gets
    // a higher one, and its old snapshot entry is skipped.
    list.entries.push_back(Entry{owner, nextSerial++, std::move(handler)});
    return true;
}

void SignalBus::RefuseSubscription(const std::type_info& type) {
    engine::Log::Error("SignalBus: a subscription to " + engine::TypeName(type) +
                       " without a subscriber or a handler is refused");
}

void SignalBus::NoBus(const std::type_info& owner, const std::type_info& type) {
    engine::Log::Error("SignalBus: " + engine::TypeName(owner) + " can not subscribe to " +
                       engine::TypeName(type) + ": there is no signal bus (the boot object has not run)");
}

void SignalBus::FireInternal(std::type_index type, const void* signal) {
    auto it = callbacks.find(type);
    if (it == callbacks.end()) return;
    List& live = it->second;
    const std::vector<Entry> snapshot = live.entries;
    // With A and B in the snapshot, if A's handler removes B the count goes from 0 to 1, the scan
    // finds no entry with B's serial, and B is not called.
    const uint64_t removalsBefore = live.removals;
    for (const auto& entry : snapshot) {
        // Only a removal during this fire can have taken an entry of the snapshot away.
        const bool stillSubscribed = live.removals == removalsBefore ||
                                     std::any_of(live.entries.begin(), live.entries.end(),
                                                 [&](const Entry& e) { return e.serial == entry.serial; });
        // The snapshot's copy of the handler runs, so a handler that reshapes the live list is safe.
        if (stillSubscribed) entry.handler(signal);
    }
}

void SignalBus::Remove(List& list, const void* owner) {
    // An owner that is not in the list returns before the count changes, so a needless unsubscribe
    // doesn't make a running fire scan.
    if (list.owners.erase(owner) == 0) return;
    ++list.removals;
    auto it = std::find_if(list.entries.begin(), list.entries.end(),
                           [&](const Entry& e) { return e.owner == owner; });
    if (it != list.entries.end()) list.entries.erase(it);
}

void SignalBus::UnsubscribeInternal(std::type_index type, const void* owner) {
    auto it = callbacks.find(type);
    if (it != callbacks.end()) Remove(it->second, owner);
}

void SignalBus::UnsubscribeAll(const void* owner) {
    for (auto& [type, list] : callbacks) Remove(list, owner);
}

bool SignalBus::IsSubscribedInternal(std::type_index type, const void* owner) const {
    auto it = callbacks.find(type);
    if (it == callbacks.end()) return false;
    return it->second.owners.count(owner) > 0;
}
