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
    if (instance == this) instance = nullptr;
}

bool SignalBus::SubscribeEntry(std::type_index type, Handler handler, const void* owner) {
    auto& list = callbacks[type];
    for (const auto& entry : list)
        if (entry.owner == owner) return false;  // one subscription per object and type; later ones drop
    list.push_back(Entry{owner, nextSerial++, std::move(handler)});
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
    std::vector<Entry>& live = it->second;
    const std::vector<Entry> snapshot = live;
    for (const auto& entry : snapshot) {
        const bool stillSubscribed =
            std::any_of(live.begin(), live.end(), [&](const Entry& e) { return e.serial == entry.serial; });
        // The snapshot's copy of the handler runs, so a handler that reshapes the live list is safe.
        if (stillSubscribed) entry.handler(signal);
    }
}

void SignalBus::UnsubscribeInternal(std::type_index type, const void* owner) {
    auto it = callbacks.find(type);
    if (it == callbacks.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.owner == owner; }),
               list.end());
}

void SignalBus::UnsubscribeAll(const void* owner) {
    for (auto& [type, list] : callbacks)
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.owner == owner; }),
                   list.end());
}

bool SignalBus::IsSubscribedInternal(std::type_index type, const void* owner) const {
    auto it = callbacks.find(type);
    if (it == callbacks.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const Entry& e) { return e.owner == owner; });
}
