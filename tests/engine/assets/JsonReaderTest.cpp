/*
 * Checks how JSON text fills plain records. Each record type has a Read method that asks the
 * reader for its members by name, and nested records and lists of records are read through their
 * own Read. The tests separate two levels of failure: a member of the wrong type costs one warning
 * and keeps its default, while a broken document or a throwing Read fails the whole call and
 * leaves the caller's record alone. The last test goes through the content folder of the current
 * AssetManager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetManager.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

enum class Theme { Day = 0, Night = 1, Space = 2 };

// The -1 defaults occur in no voxel of these documents, so an absent coordinate can be told from
// one read as 0.
struct Voxel {
    int x = -1, y = -1, z = -1;
    void Read(const JsonReader& r) {
        r.Get("x", x);
        r.Get("y", y);
        r.Get("z", z);
    }
};

struct Level {
    float Scale = 1.0f;
    int Seconds = 60;
    std::string LevelShapeName = "box.json";
    std::vector<Voxel> voxels;
    void Read(const JsonReader& r) {
        r.Get("Scale", Scale);
        r.Get("Seconds", Seconds);
        r.Get("LevelShapeName", LevelShapeName);
        r.Get("voxels", voxels);
    }
};

// Has a field for each kind of value under test. Defaults such as 5, 0.25 and {9} are neither zero
// nor empty, so a kept default differs from a cleared field.
struct Config {
    int Width = 5;
    uint8_t Small = 7;
    int64_t Big = 1;
    double Ratio = 0.25;
    bool Sounds = true;
    Theme theme = Theme::Day;
    glm::vec3 Offset{1, 2, 3};
    std::vector<int> Ids{9};
    Level First;
    std::vector<Level> Levels;
    void Read(const JsonReader& r) {
        r.Get("Width", Width);
        r.Get("Small", Small);
        r.Get("Big", Big);
        r.Get("Ratio", Ratio);
        r.Get("Sounds", Sounds);
        r.Get("Theme", theme);
        r.Get("Offset", Offset);
        r.Get("Ids", Ids);
        r.Get("First", First);
        r.Get("Levels", Levels);
    }
};

}  // namespace

// First is given only Seconds, which becomes 30, while its Scale and LevelShapeName stay as they
// were: a nested record is filled in, not replaced.
TEST(JsonReader, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    ScopedLogCapture capture;
    Config config;
    auto read = ReadJsonRecord(R"({"Width": 8, "Unknown": {"deep": [1, 2]}, "First": {"Seconds": 30}})",
                               "game.json", config);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.warnings, 0);
    EXPECT_EQ(config.Width, 8);
    EXPECT_EQ(config.First.Seconds, 30);
    EXPECT_EQ(config.First.Scale, 1.0f);
    EXPECT_EQ(config.First.LevelShapeName, "box.json");
    EXPECT_EQ(config.Ratio, 0.25);
    EXPECT_TRUE(config.Sounds);
    EXPECT_EQ(config.Offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(config.Ids, std::vector<int>{9});
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0u);
}

TEST(JsonReader, ReadsEveryKindNestedRecordsAndVectorsOfRecords) {
    Config config;
    auto read = ReadJsonRecord(R"({
        "Width": 3, "Small": 255, "Big": 9000000000, "Ratio": 0.5, "Sounds": false, "Theme": 2,
        "Offset": {"x": 4, "y": 5.5}, "Ids": [1, 2, 3],
        "Levels": [
            {"Scale": 2, "voxels": [{"x": 0, "y": 1, "z": 2}, {"x": 3}]},
            {"LevelShapeName": "heart.json", "Seconds": 90.0}
        ]})",
                               "game.json", config);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.warnings, 0);
    EXPECT_EQ(config.Small, 255);
    // 9000000000 does not fit in 32 bits, so this would fail if the value passed through an int.
    EXPECT_EQ(config.Big, 9000000000);
    EXPECT_FALSE(config.Sounds);
    EXPECT_EQ(config.theme, Theme::Space);
    EXPECT_EQ(config.Offset, glm::vec3(4, 5.5f, 3));  // z kept
    EXPECT_EQ(config.Ids, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(config.Levels.size(), 2u);
    EXPECT_EQ(config.Levels[0].Scale, 2.0f);
    ASSERT_EQ(config.Levels[0].voxels.size(), 2u);
    EXPECT_EQ(config.Levels[0].voxels[0].z, 2);
    EXPECT_EQ(config.Levels[0].voxels[1].x, 3);
    EXPECT_EQ(config.Levels[0].voxels[1].y, -1) << "missing members of an element keep its defaults";
    EXPECT_EQ(config.Levels[1].LevelShapeName, "heart.json");
    EXPECT_EQ(config.Levels[1].Seconds, 90) << "a whole number written as 90.0 is accepted";
}

// Each document holds exactly one bad member, hence one warning. The warning gives the full path
// with list indexes from 0, so a fault deep in a large file can be found.
TEST(JsonReader, WrongTypesWarnWithFileAndMemberPathAndKeepDefaults) {
    struct Case {
        const char* json;
        const char* member;
    };
    // 3000000000 is past the int limit of 2147483647, and 256 and -1 are outside uint8_t; they are
    // refused, not wrapped. 2.5 is not rounded to an int, and numbers and booleans do not stand in
    // for each other.
    const Case cases[] = {
        {R"({"Width": "wide"})", "'Width'"},
        {R"({"Width": 2.5})", "'Width'"},
        {R"({"Width": 3000000000})", "'Width'"},
        {R"({"Small": 256})", "'Small'"},
        {R"({"Small": -1})", "'Small'"},
        {R"({"Big": 9223372036854775808.0})", "'Big'"},  // 2^63 as a float: one past the range
        {R"({"Ratio": true})", "'Ratio'"},
        {R"({"Sounds": 1})", "'Sounds'"},
        {R"({"Theme": "Night"})", "'Theme'"},
        {R"({"Offset": [1, 2, 3]})", "'Offset'"},
        {R"({"Ids": 4})", "'Ids'"},
        {R"({"First": []})", "'First'"},
        {R"({"First": {"Scale": null}})", "'First.Scale'"},
        {R"({"Levels": [{}, {"voxels": [{"x": 1}, {"y": "up"}]}]})", "'Levels[1].voxels[1].y'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ScopedLogCapture capture;
        Config config;
        auto read = ReadJsonRecord(c.json, "content/config/game.json", config);
        EXPECT_TRUE(read) << "a wrong member is no reason to drop the document";
        EXPECT_EQ(read.warnings, 1);
        EXPECT_TRUE(
            capture.Contains(LogLevel::Warning, "content/config/game.json: member " + std::string(c.member)));
        // Expected values come from a fresh Config, so changing a default needs no change here.
        Config defaults;
        EXPECT_EQ(config.Width, defaults.Width);
        EXPECT_EQ(config.Small, defaults.Small);
        EXPECT_EQ(config.Big, defaults.Big);
        EXPECT_EQ(config.Ratio, defaults.Ratio);
        EXPECT_EQ(config.Sounds, defaults.Sounds);
        EXPECT_EQ(config.theme, defaults.theme);
        EXPECT_EQ(config.Offset, defaults.Offset);
        EXPECT_EQ(config.Ids, defaults.Ids);
        EXPECT_EQ(config.First.Scale, defaults.First.Scale);
    }
    // A wrong element becomes a default element, so later elements keep their positions.
    Config config;
    ScopedLogCapture capture;
    ASSERT_TRUE(ReadJsonRecord(R"({"Ids": [1, "two", 3]})", "game.json", config));
    // "two" turns into 0; were it dropped, 3 would move from index 2 to index 1.
    EXPECT_EQ(config.Ids, (std::vector<int>{1, 0, 3}));
}

// Valid JSON whose root is not an object, such as [1, 2] or 42, is refused too. Some texts hold a
// readable Width of 8 before the fault, so a Width still at 5 shows that nothing is applied before
// the whole text has parsed.
TEST(JsonReader, MalformedDocumentIsAnErrorNamingTheFileAndChangesNothing) {
    const char* documents[] = {"",         "{\"Width\": 8,", "{\"Width\": 8} trailing", "[1, 2]", "42",
                               "\"text\"", "{'Width': 8}"};
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        ScopedLogCapture capture;
        Config config;
        auto read = ReadJsonRecord(text, "LevelShapes/7.json", config);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find("LevelShapes/7.json"), std::string::npos);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "LevelShapes/7.json"));
        EXPECT_EQ(config.Width, 5);
    }
}

// Read has already taken 9 into Width when it throws, yet the caller's record still holds 5.
// Values reach the caller only after Read returns normally, so a throw cannot leave a half-filled
// record.
TEST(JsonReader, ExceptionInARecordIsContainedAndTheRecordKeepsItsValues) {
    struct Throwing {
        int Width = 5;
        void Read(const JsonReader& r) {
            r.Get("Width", Width);
            throw std::runtime_error("broken invariant");
        }
    };
    ScopedLogCapture capture;
    Throwing record;
    auto read = ReadJsonRecord(R"({"Width": 9})", "odd.json", record);
    EXPECT_FALSE(read);
    EXPECT_EQ(record.Width, 5);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "odd.json"));
}

TEST(JsonReader, LoadJsonRecordReadsFromTheContentFolderOnly) {
    namespace fs = std::filesystem;
    engine::testing::TempDir temp{"json-content"};
    const fs::path& base = temp.Path();
    fs::path root = base / "content";
    fs::create_directories(root / "config");
    std::ofstream(root / "config" / "game.json") << R"({"Width": 12})";
    // A readable file just outside the root: if a path got through to it, Width would become 13.
    std::ofstream(base / "outside.json") << R"({"Width": 13})";
    AssetManager assets(root);
    AssetManager::SetCurrent(&assets);

    Config config;
    EXPECT_TRUE(LoadJsonRecord("config/game.json", config));
    EXPECT_EQ(config.Width, 12);

    ScopedLogCapture capture;
    EXPECT_FALSE(LoadJsonRecord("config/missing.json", config));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "missing.json"));
    EXPECT_FALSE(LoadJsonRecord("../outside.json", config));
    EXPECT_FALSE(LoadJsonRecord((base / "outside.json").string(), config));
    // Still 12 after three failed loads, so a failure does not reset a record that was filled
    // before.
    EXPECT_EQ(config.Width, 12);

    // assets is a local of this test, so the current pointer must be cleared before it is
    // destroyed.
    AssetManager::SetCurrent(nullptr);
}
