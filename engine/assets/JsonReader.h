#pragma once
// Reads JSON documents into plain records whose fields carry the code defaults. A record lists its members
// once:
//
//     struct Board {
//         int Width = 5;
//         std::vector<Level> Levels;
//         void Read(const engine::JsonReader& r) { r.Get("Width", Width); r.Get("Levels", Levels); }
//     };
//
// A missing member keeps its default, unknown members are ignored, and a member of the wrong type logs a
// warning naming the file and the member's path ("Levels[2].Scale") and keeps its default. A document that
// does not parse, or whose top level is not an object, is an error naming the file and leaves the record as
// it was. Nothing here throws into game code.
//
// Supported member types: bool, integers (range-checked), float, double, std::string, enums (as their
// integer value), glm::vec2/3/4 (objects with x, y, z, w), std::vector of any of these, records with a
// `void Read(const JsonReader&)` member, and any type with a `void ReadJson(const JsonReader&, T&)` free
// function found by argument-dependent lookup (the reader is then positioned on the member's value).

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"

namespace engine {

class JsonReader;

namespace json_detail {

template <class T>
concept HasReadMember = requires(T& t, const JsonReader& r) {
    t.Read(r);
};

template <class T>
concept HasReadJson = requires(T& t, const JsonReader& r) {
    ReadJson(r, t);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Counts the warnings of one document read.
struct ReadState {
    std::string source;
    int warnings = 0;
};

}  // namespace json_detail

class JsonReader {
  public:
    // A reader on `node`, which belongs to the document named `source` (file name for messages). `path` is
    // the member path of the node inside the document ("" for the top level).
    JsonReader(const nlohmann::json& node, json_detail::ReadState& state, std::string path = {})
        : node(&node), state(&state), path(std::move(path)) {}

    // Reads member `name` of this object into `out`; a missing member (or a reader not on an object) leaves
    // `out` untouched.
    template <class T>
    void Get(std::string_view name, T& out) const {
        if (!node->is_object()) return;
        auto it = node->find(name);
        if (it == node->end()) return;
        ReadValue(*it, MemberPath(name), out);
    }

    bool Has(std::string_view name) const { return node->is_object() && node->contains(name); }
    const nlohmann::json& Node() const { return *node; }
    const std::string& Source() const { return state->source; }
    const std::string& Path() const { return path; }

    // A warning in the reader's format, for custom readers: "<file>: member '<path>' <problem>; keeping the
    // default".
    void Warn(std::string_view problem) const { WarnAt(path, problem); }

    // Reads a value at `valuePath` into `out`, warning and keeping `out` when its type does not fit.
    template <class T>
    void ReadValue(const nlohmann::json& value, const std::string& valuePath, T& out) const;

  private:
    std::string MemberPath(std::string_view name) const {
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }

    void WarnAt(const std::string& at, std::string_view problem) const {
        ++state->warnings;
        Log::Warning(state->source + ": member '" + (at.empty() ? std::string("(top level)") : at) + "' " +
                     std::string(problem) + "; keeping the default");
    }

    void WrongType(const nlohmann::json& value, const std::string& at, std::string_view expected) const {
        WarnAt(at, "should be " + std::string(expected) + " but is " + std::string(value.type_name()));
    }

    template <class T>
    void ReadInteger(const nlohmann::json& value, const std::string& at, T& out) const;

    const nlohmann::json* node;
    json_detail::ReadState* state;
    std::string path;
};

template <class T>
void JsonReader::ReadInteger(const nlohmann::json& value, const std::string& at, T& out) const {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(Limits::max())) {
            out = static_cast<T>(v);
            return;
        }
    } else if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if ((Limits::is_signed || v >= 0) &&
            (!Limits::is_signed || v >= static_cast<int64_t>(Limits::min())) &&
            (v < 0 || static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max()))) {
            out = static_cast<T>(v);
            return;
        }
    } else if (value.is_number_float()) {
        // Tools sometimes write whole numbers as 3.0.
        double v = value.get<double>();
        // The top bound is 2^digits, exact in a double: max() itself rounds up to it for 64-bit types,
        // and converting that is undefined.
        if (std::isfinite(v) && std::trunc(v) == v && v >= static_cast<double>(Limits::min()) &&
            v < std::ldexp(1.0, Limits::digits)) {
            out = static_cast<T>(v);
            return;
        }
        return WrongType(value, at, "a whole number");
    } else {
        return WrongType(value, at, "a whole number");
    }
    WarnAt(at, "is out of range (" + value.dump() + ")");
}

template <class T>
void JsonReader::ReadValue(const nlohmann::json& value, const std::string& at, T& out) const {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean())
            out = value.get<bool>();
        else
            WrongType(value, at, "true or false");
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        int before = state->warnings;
        ReadInteger(value, at, raw);
        if (state->warnings == before) out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(value, at, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return WrongType(value, at, "a number");
        double v = value.get<double>();
        if (std::is_same_v<T, float> && std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
            return WarnAt(at, "is out of range (" + value.dump() + ")");
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string())
            out = value.get<std::string>();
        else
            WrongType(value, at, "a string");
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        if (!value.is_object()) return WrongType(value, at, "an object");
        JsonReader inner(value, *state, at);
        static constexpr const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < T::length(); ++i) inner.Get(names[i], out[i]);
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!value.is_array()) return WrongType(value, at, "an array");
        // Elements of the wrong type become default elements, so positions still match the file.
        T items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            ReadValue(value[i], at + "[" + std::to_string(i) + "]", items[i]);
        out = std::move(items);
    } else if constexpr (json_detail::HasReadMember<T>) {
        if (!value.is_object()) return WrongType(value, at, "an object");
        out.Read(JsonReader(value, *state, at));
    } else if constexpr (json_detail::HasReadJson<T>) {
        ReadJson(JsonReader(value, *state, at), out);
    } else {
        static_assert(sizeof(T) == 0,
                      "no JSON reading for this type: give it Read(const JsonReader&) or ReadJson");
    }
}

// The outcome of reading one document.
struct JsonReadResult {
    bool ok = false;    // the document parsed and its top level was an object
    int warnings = 0;   // members that kept their default for a wrong type or value
    std::string error;  // why it failed, naming the source
    explicit operator bool() const { return ok; }
};

// Parses `text`; false (with an error logged and in `error`) when it is not JSON or not an object.
bool ParseJsonObject(std::string_view text, std::string_view source, nlohmann::json& out, std::string& error);

// Fills `record` from a JSON object held in `text`. `source` names the document in messages. On failure the
// record keeps its values (for a record that can be copied, a failure half way leaves it untouched too).
template <class T>
JsonReadResult ReadJsonRecord(std::string_view text, std::string_view source, T& record) {
    JsonReadResult result;
    nlohmann::json document;
    if (!ParseJsonObject(text, source, document, result.error)) return result;
    json_detail::ReadState state{std::string(source)};
    try {
        if constexpr (std::is_copy_assignable_v<T>) {
            T copy = record;
            JsonReader(document, state).ReadValue(document, "", copy);
            record = std::move(copy);
        } else {
            JsonReader(document, state).ReadValue(document, "", record);
        }
    } catch (const std::exception& e) {
        result.error = std::string(source) + ": reading failed: " + e.what();
        Log::Error(result.error);
        return result;
    }
    result.ok = true;
    result.warnings = state.warnings;
    return result;
}

// Reads `file` and fills `record` from it; the file's path names it in messages.
template <class T>
JsonReadResult LoadJsonRecordFile(const std::filesystem::path& file, T& record) {
    JsonReadResult result;
    std::string text;
    if (!ReadWholeFile(file, text, result.error)) {
        Log::Error(result.error);
        return result;
    }
    return ReadJsonRecord(text, file.string(), record);
}

}  // namespace engine
