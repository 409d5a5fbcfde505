/*
 * Reads and writes typed preferences, and supplies small number, time-text, random-vector and
 * UI-position helpers. Each getter first asks for the kind stored under the key; a match is
 * returned, and anything else ends in the matching setter writing the default. Longs and doubles
 * travel as text, so their getters also need the text to parse, and the writers and parsers here
 * must stay in step or saved values would be reset. The time texts lean on the clamped
 * float-to-int conversion.
 */
#include "game/Boot/Utils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

using engine::Prefs;
using engine::PrefsKind;

// The kind stored under the key, or nullopt when missing (or when no store is installed: the facade then
// logs on the following call).
std::optional<PrefsKind> KindOf(std::string_view id) {
    // Telling a missing key from one of another kind lets the getters stay silent on a first read
    // and warn about a damaged value.
    if (auto* store = Prefs::Current()) return store->KindOf(id);
    return std::nullopt;
}

void WarnUnreadable(std::string_view id, std::string_view expected, std::string_view defaultText) {
    engine::Log::Warning("Stored preference \"" + std::string(id) + "\" is not a valid " +
                         std::string(expected) + "; it is reset to its default " + std::string(defaultText));
}

// Trims ASCII spaces and maps a typographic minus (U+2212) to '-'.
std::string Normalize(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string out(text);
    const std::string minus = "\xE2\x88\x92";
    // Replaces the sign at the very start, three UTF-8 bytes by one; elsewhere the bytes stay and
    // make the number parsers refuse the text.
    if (out.rfind(minus, 0) == 0) out.replace(0, minus.size(), "-");
    return out;
}

}  // namespace

bool Utils::GetPrefsBoolValue(std::string_view id, bool defaultValue) {
    const auto kind = KindOf(id);
    // An integer other than 1, such as 2, reads as false without a warning and stays stored as it
    // is.
    if (kind == PrefsKind::Int) return Prefs::GetInt(id, 0) == 1;
    if (kind) WarnUnreadable(id, "bool", defaultValue ? "true" : "false");
    SetPrefsBoolValue(id, defaultValue);
    return defaultValue;
}

void Utils::SetPrefsBoolValue(std::string_view id, bool value) {
    Prefs::SetInt(id, value ? 1 : 0);
}

int Utils::GetPrefsIntValue(std::string_view id, int defaultValue) {
    const auto kind = KindOf(id);
    if (kind == PrefsKind::Int) return Prefs::GetInt(id, defaultValue);
    if (kind) WarnUnreadable(id, "int", std::to_string(defaultValue));
    SetPrefsIntValue(id, defaultValue);
    return defaultValue;
}

void Utils::SetPrefsIntValue(std::string_view id, int value) {
    Prefs::SetInt(id, value);
}

float Utils::GetPrefsFloatValue(std::string_view id, float defaultValue) {
    const auto kind = KindOf(id);
    if (kind == PrefsKind::Float) return Prefs::GetFloat(id, defaultValue);
    // The float widens to double for the message, so a default of 0.1f shows there as
    // 0.100000001490116.
    if (kind) WarnUnreadable(id, "float", DoubleToText(defaultValue));
    SetPrefsFloatValue(id, defaultValue);
    return defaultValue;
}

void Utils::SetPrefsFloatValue(std::string_view id, float value) {
    Prefs::SetFloat(id, value);
}

std::string Utils::GetPrefsStringValue(std::string_view id, std::string_view defaultValue) {
    const auto kind = KindOf(id);
    if (kind == PrefsKind::String) return Prefs::GetString(id, defaultValue);
    if (kind) WarnUnreadable(id, "string", "\"" + std::string(defaultValue) + "\"");
    SetPrefsStringValue(id, defaultValue);
    return std::string(defaultValue);
}

void Utils::SetPrefsStringValue(std::string_view id, std::string_view value) {
    Prefs::SetString(id, value);
}

int64_t Utils::GetPrefsLongValue(std::string_view id, int64_t defaultValue) {
    const auto kind = KindOf(id);
    if (kind == PrefsKind::String) {
        // Text that fails to parse falls through to the warning and reset below, the same path as
        // a key of another kind.
        if (auto parsed = ParseLong(Prefs::GetString(id))) return *parsed;
    }
    if (kind) WarnUnreadable(id, "long", LongToText(defaultValue));
    SetPrefsLongValue(id, defaultValue);
    return defaultValue;
}

void Utils::SetPrefsLongValue(std::string_view id, int64_t value) {
    Prefs::SetString(id, LongToText(value));
}

double Utils::GetPrefsDoubleValue(std::string_view id, double defaultValue) {
    const auto kind = KindOf(id);
    if (kind == PrefsKind::String) {
        if (auto parsed = ParseDouble(Prefs::GetString(id))) return *parsed;
    }
    if (kind) WarnUnreadable(id, "double", DoubleToText(defaultValue));
    SetPrefsDoubleValue(id, defaultValue);
    return defaultValue;
}

void Utils::SetPrefsDoubleValue(std::string_view id, double value) {
    Prefs::SetString(id, DoubleToText(value));
}

std::string Utils::LongToText(int64_t value) {
    return std::to_string(value);
}

std::string Utils::DoubleToText(double value) {
    char buffer[64];
    // Fifteen digits drop binary noise: 0.1 + 0.2 is written as 0.3. Large values switch to an
    // exponent, 1e15 becoming 1e+15, which ParseDouble reads back. The longest result fits well
    // within 64 bytes, so the error code is not consulted.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::optional<int64_t> Utils::ParseLong(std::string_view text) {
    const std::string s = Normalize(text);
    if (s.empty()) return std::nullopt;
    const char* begin = s.data();
    // from_chars accepts a minus but no plus, so a plus is stepped over by hand.
    if (*begin == '+') ++begin;
    int64_t value = 0;
    const auto result = std::from_chars(begin, s.data() + s.size(), value);
    // Both checks are needed: ec catches overflow and text without digits, ptr catches leftovers,
    // as in "12.5", where parsing stops at the point.
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<double> Utils::ParseDouble(std::string_view text) {
    std::string s = Normalize(text);
    if (s.empty()) return std::nullopt;
    // A decimal comma (written under another number format): read it as the decimal point. Only a single
    // comma with no point counts; "1,234.5" is a grouped number and is refused rather than misread.
    const auto comma = s.find(',');
    if (comma != std::string::npos) {
        if (s.find(',', comma + 1) != std::string::npos || s.find('.') != std::string::npos)
            return std::nullopt;
        // from_chars takes the point alone as decimal mark, whatever the locale, so "3,5" has to
        // become "3.5" first.
        s[comma] = '.';
    }
    const char* begin = s.data();
    if (*begin == '+') ++begin;
    double value = 0;
    const auto result = std::from_chars(begin, s.data() + s.size(), value);
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return std::nullopt;
    // "nan" and "inf" parse, but no stored total or amount can be one; they would poison every sum.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

int Utils::TruncateToInt(float value) {
    // Must come first: NaN fails both range checks below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    // 2^31 is exact in float; anything at or beyond it (or below -2^31) is clamped before the cast.
    constexpr float limit = 2147483648.0f;
    if (value >= limit) return std::numeric_limits<int>::max();
    // Strictly below, since -2^31 is itself a valid int, while 2^31 is one past the largest.
    if (value < -limit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string Utils::TimestampToDDHHString(float timestamp) {
    const int days = TruncateToInt(timestamp / 86400.0f);
    // For 90000 s, days is 1 and the remaining 3600 s make 1 hour: "1d 1h".
    const int hours = TruncateToInt((timestamp - static_cast<float>(days) * 86400.0f) / 3600.0f);
    if (days >= 1) return std::to_string(days) + "d " + std::to_string(hours) + "h";
    // 1800 s truncates to 0 hours and is shown as "1h".
    return std::to_string(hours < 1 ? 1 : hours) + "h";
}

std::string Utils::TimestampToMMSSString(float timestamp) {
    const int minutes = TruncateToInt(timestamp / 60.0f);
    // 125.7 s gives 2 minutes with 5.7 s left, shown as "2m 5s".
    const int seconds = TruncateToInt(timestamp - static_cast<float>(minutes) * 60.0f);
    if (minutes >= 1) return std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
    return std::to_string(seconds) + "s";
}

glm::vec3 Utils::GetRandomVector() {
    // The components are independent, so the vector fills a cube, not a sphere, and its length can
    // reach about 1.73.
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    return {x, y, z};
}

glm::vec3 Utils::GetRandomVectorUnsigned() {
    const float x = engine::Random::Range(0.0f, 1.0f);
    const float y = engine::Random::Range(0.0f, 1.0f);
    const float z = engine::Random::Range(0.0f, 1.0f);
    return {x, y, z};
}

glm::vec2 Utils::WordSpaceToRectTransform(glm::vec3 position,
                                          const engine::ui::RectTransform* rectTransform) {
    const engine::Camera* camera = engine::Camera::Main();
    const glm::vec2 screen = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, position);
    // Zeroed beforehand because the outcome of the conversion is not checked: whatever it holds
    // afterwards is returned.
    glm::vec2 local(0.0f);
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform, screen, camera,
                                                                         local);
    return local;
}

glm::vec2 Utils::GlobalToLocalRectTransform(const engine::GameObject* object,
                                            const engine::ui::RectTransform* CanvasRect) {
    // A null object gives the same (0, 0) as a real point at the rectangle's local origin; callers
    // cannot tell them apart.
    if (!object) return glm::vec2(0.0f);
    return WordSpaceToRectTransform(object->GetTransform()->Position(), CanvasRect);
}
