/*
 * Runs JoinInside over a table of names and compares the joined path or, for a refused name, looks
 * for a key word in the reason.
 */
#include "engine/assets/Files.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JoinInside, RefusesNamesLeavingTheBaseAndSaysWhy) {
    const std::filesystem::path base = "/data";
    struct Case {
        std::string name;
        const char* joined;  // null: refused
        const char* why;
    };
    // Even "a/..", which would end at the base itself, is refused, so the ".." step decides and
    // not where the path ends. The NUL row passes its length, or the string would stop at the zero
    // byte.
    const Case cases[] = {
        {"LevelShapes/level_1.json", "/data/LevelShapes/level_1.json", ""},
        {"a/./b.json", "/data/a/b.json", ""},
        {"..", nullptr, "'..'"},
        {"../secret", nullptr, "'..'"},
        {"a/../../b", nullptr, "'..'"},
        {"a/..", nullptr, "'..'"},
        {"/etc/passwd", nullptr, "absolute"},
        {"", nullptr, "empty"},
        {std::string("a\0b", 3), nullptr, "NUL"},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto joined = JoinInside(base, c.name, &why);
        EXPECT_EQ(joined.has_value(), c.joined != nullptr) << c.name;
        if (joined) {
            EXPECT_EQ(*joined, std::filesystem::path(c.joined)) << c.name;
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        }
    }
    EXPECT_FALSE(JoinInside(base, "../x"));  // no reason asked for: still refused
}

}  // namespace
}  // namespace engine
