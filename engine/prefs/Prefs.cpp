/*
 * Forwards each static preferences call to the one installed store, which is held as a shared
 * atomic pointer. Calls that need a store fetch it through Store(), which logs when there is none;
 * writes then do nothing and reads fall back. The atomic covers only the pointer, not what happens
 * inside the store.
 */
#include "engine/prefs/Prefs.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Not owned: the store must stay alive while it is installed.
std::atomic<PrefsStore*> current{nullptr};

PrefsStore* Store(std::string_view call) {
    // Pairs with the release in SetCurrent, so a thread that sees the pointer also sees the writes
    // made to the store before it was installed.
    PrefsStore* store = current.load(std::memory_order_acquire);
    if (!store) Log::Error("Prefs::" + std::string(call) + ": no preferences store is installed");
    return store;
}

}  // namespace

// Does not log on null, so ScopedPrefs can save and restore an empty slot.
PrefsStore* Prefs::Current() {
    return current.load(std::memory_order_acquire);
}
void Prefs::SetCurrent(PrefsStore* store) {
    current.store(store, std::memory_order_release);
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    if (auto* s = Store("SetInt")) s->SetInt(key, value);
}
int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    // Loaded once into a local, so the null test and the call use the same store even if
    // SetCurrent runs in between.
    auto* s = Store("GetInt");
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}
void Prefs::SetFloat(std::string_view key, float value) {
    if (auto* s = Store("SetFloat")) s->SetFloat(key, value);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    auto* s = Store("GetFloat");
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    if (auto* s = Store("SetString")) s->SetString(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto* s = Store("GetString");
    return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}
bool Prefs::HasKey(std::string_view key) {
    auto* s = Store("HasKey");
    // False means either no such key or no store; only the log tells them apart.
    return s && s->HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    if (auto* s = Store("DeleteKey")) s->DeleteKey(key);
}
void Prefs::DeleteAll() {
    if (auto* s = Store("DeleteAll")) s->DeleteAll();
}
std::vector<std::string> Prefs::Keys() {
    auto* s = Store("Keys");
    return s ? s->Keys() : std::vector<std::string>{};
}

}  // namespace engine
