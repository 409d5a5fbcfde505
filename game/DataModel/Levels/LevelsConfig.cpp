/*
 * Turns the JSON text of the level lists into a LevelsConfig. Load reads the file and hands its
 * text to Parse, which walks the document with a Reader: Member finds a value by name, and the
 * Read overload for the field's type converts it or descends further. A wrong type costs only that
 * value, whereas unreadable or malformed input fails the whole call.
 */
#include "game/DataModel/Levels/LevelsConfig.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace {

using Json = nlohmann::json;

// Reads members into fields; each fault is a warning naming the file and the member's path.
class Reader {
  public:
    // Only a view is kept, so the name must outlive the reader.
    explicit Reader(std::string_view fileName) : fileName(fileName) {}

    void Read(const Json& j, const std::string& path, int& out) {
        // A wider integer would be cut down to some other int without a word.
        if (j.is_number_integer() && InIntRange(j))
            out = j.get<int>();
        else
            Wrong(path, "an integer in the int range");
    }
    // Integers are accepted too, so a scale may be written as 1; the int overload refuses 1.0.
    void Read(const Json& j, const std::string& path, float& out) {
        if (j.is_number())
            out = j.get<float>();
        else
            Wrong(path, "a number");
    }
    void Read(const Json& j, const std::string& path, std::string& out) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            Wrong(path, "a string");
    }
    void Read(const Json& j, const std::string& path, GameLevel& out) {
        if (!Object(j, path)) return;
        Member(j, path, "Scale", out.Scale);
        Member(j, path, "Seconds", out.Seconds);
        Member(j, path, "LevelShapeName", out.LevelShapeName);
        Member(j, path, "HardSeed", out.HardSeed);
        Member(j, path, "SoftSeed", out.SoftSeed);
    }
    void Read(const Json& j, const std::string& path, GameInfinityLevel& out) {
        if (!Object(j, path)) return;
        Member(j, path, "GameLevels", out.GameLevels);
    }
    void Read(const Json& j, const std::string& path, LevelThemeSettings& out) {
        if (!Object(j, path)) return;
        Member(j, path, "CubeMaterial", out.CubeMaterial);
        Member(j, path, "BgTexturePath", out.BgTexturePath);
    }
    // The list is built aside and replaces the old one whole, so entries are never merged with
    // earlier ones. A faulty element stays in place with default values, which keeps the later
    // indexes, and so the level numbers, from shifting.
    template <class T>
    void Read(const Json& j, const std::string& path, std::vector<T>& out) {
        if (!j.is_array()) return Wrong(path, "an array");
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) Read(j[i], path + "[" + std::to_string(i) + "]", items[i]);
        out = std::move(items);
    }
    // The path grows on the way down, so a warning can name "GameLevels[2].Scale". At the top
    // level it is empty and the name stands alone.
    template <class T>
    void Member(const Json& object, const std::string& path, const char* name, T& out) {
        const auto it = object.find(name);
        if (it == object.end()) return;
        Read(*it, path.empty() ? name : path + "." + name, out);
    }

  private:
    static bool InIntRange(const Json& j) {
        // Checked as unsigned first: a value above the signed 64-bit range could turn negative in
        // the conversion below and pass as small.
        if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
        const auto v = j.get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX;
    }
    bool Object(const Json& j, const std::string& path) {
        if (j.is_object()) return true;
        Wrong(path, "an object");
        return false;
    }
    void Wrong(const std::string& path, const char* expected) {
        engine::Log::Warning(std::string(fileName) + ": \"" + path + "\" is not " + expected +
                             "; keeping the default");
    }
    std::string_view fileName;
};

}  // namespace

bool LevelsConfig::Parse(std::string_view text, std::string_view fileName, LevelsConfig& out) {
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        engine::Log::Error(std::string(fileName) + ": malformed JSON: " + e.what());
        return false;
    }
    if (!doc.is_object()) {
        engine::Log::Error(std::string(fileName) + ": the document is not a JSON object");
        return false;
    }
    // Starts from a copy of the caller's values, so missing members keep those, and `out` changes
    // only once the reading is done.
    LevelsConfig config = out;
    Reader reader(fileName);
    reader.Member(doc, "", "GameLevels", config.GameLevels);
    reader.Member(doc, "", "InfinityLevelSettings", config.InfinityLevelSettings);
    reader.Member(doc, "", "LevelThemes", config.LevelThemes);
    reader.Member(doc, "", "SpecialGameLevels", config.SpecialGameLevels);
    reader.Member(doc, "", "BonusLevelBackground", config.BonusLevelBackground);
    out = std::move(config);
    return true;
}

bool LevelsConfig::Load(const std::string& path, LevelsConfig& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::Error(path + ": can't be read");
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The path doubles as the file name in the messages.
    return Parse(text.str(), path, out);
}
