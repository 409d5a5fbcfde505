#pragma once
// Static access to the preferences store the running Engine installed. Without an installed store every
// call logs an error (and reads give their default), so a test that forgot its store fails loudly instead
// of crashing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class Prefs {
  public:
    static PrefsStore* Current();
    // The Engine installs its store here (nullptr to clear); tests may install their own.
    static void SetCurrent(PrefsStore* store);

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static std::vector<std::string> Keys();
};

// Installs a store as Prefs::Current() for its lifetime and puts the previous one back.
class ScopedPrefs {
  public:
    explicit ScopedPrefs(PrefsStore& store) : previous(Prefs::Current()) { Prefs::SetCurrent(&store); }
    ~ScopedPrefs() { Prefs::SetCurrent(previous); }
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

  private:
    PrefsStore* previous;
};

}  // namespace engine
