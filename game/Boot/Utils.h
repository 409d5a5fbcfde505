#pragma once
// Static helpers: the only road from game code to the preferences store (with the encodings and the
// missing-key rule), plus short time texts.
//
// Encodings: bool as the integer 1/0 (true only when the stored integer is 1), int, float and string as
// themselves, long and double as text. The text is written in the invariant format (digits, '-', '.' as the
// decimal point, at most 15 significant digits for doubles, no group separators) and read back tolerant of
// a ',' decimal separator, so a value written under another number format still reads right.
//
// Missing-key rule: reading a key that is missing writes the default under it and returns the default. A
// key whose stored value cannot be read as the asked type (wrong kind, unparsable text) is treated the same
// way, with a warning naming the key, so a damaged value never stops a load.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

class Utils {
  public:
    static bool GetPrefsBoolValue(std::string_view id, bool defaultValue);
    static void SetPrefsBoolValue(std::string_view id, bool value);
    static int GetPrefsIntValue(std::string_view id, int defaultValue);
    static void SetPrefsIntValue(std::string_view id, int value);
    static float GetPrefsFloatValue(std::string_view id, float defaultValue);
    static void SetPrefsFloatValue(std::string_view id, float value);
    static std::string GetPrefsStringValue(std::string_view id, std::string_view defaultValue);
    static void SetPrefsStringValue(std::string_view id, std::string_view value);
    static int64_t GetPrefsLongValue(std::string_view id, int64_t defaultValue);
    static void SetPrefsLongValue(std::string_view id, int64_t value);
    static double GetPrefsDoubleValue(std::string_view id, double defaultValue);
    static void SetPrefsDoubleValue(std::string_view id, double value);

    // The stored texts of longs and doubles, and their tolerant readers (nullopt when the text is no finite
    // number).
    static std::string LongToText(int64_t value);
    static std::string DoubleToText(double value);
    static std::optional<int64_t> ParseLong(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    // "{d}d {h}h" from one day on, else "{h}h" with at least 1 hour. Used for the time left in a rating
    // period.
    static std::string TimestampToDDHHString(float timestamp);
    // "{m}m {s}s" from one minute on, else "{s}s". Used for the free-chest countdown.
    static std::string TimestampToMMSSString(float timestamp);

    // x, y and z uniform in [-1, 1], drawn in that order from the engine's generator.
    static glm::vec3 GetRandomVector();
    // The same in [0, 1].
    static glm::vec3 GetRandomVectorUnsigned();

    // A world position as a local point of a UI rectangle, through the main camera both ways; (0, 0) when
    // the conversion finds no point.
    static glm::vec2 WordSpaceToRectTransform(glm::vec3 position,
                                              const engine::ui::RectTransform* rectTransform);
    // The same for the world position of a scene object.
    static glm::vec2 GlobalToLocalRectTransform(const engine::GameObject* object,
                                                const engine::ui::RectTransform* CanvasRect);

    // Float to int truncating toward zero, clamped to the int range first (NaN gives 0).
    static int TruncateToInt(float value);
};
