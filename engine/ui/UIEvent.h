#pragma once
// A list of callbacks a UI element fires (a button's click, an input field's value change). Scene data wires
// listeners at build time and game code adds more at run time. A listener that throws is logged and the
// others still run; listeners added or removed while firing take effect from the next fire.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ui {

template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners;  // a listener may change the list
        for (const auto& entry : snapshot) {
            if (!entry.fn) continue;
            try {
                entry.fn(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("UI event listener threw: ") + e.what());
            } catch (...) {
                Log::Error("UI event listener threw an unknown exception");
            }
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners;
    ListenerId lastId = 0;
};

}  // namespace engine::ui
