/*
 * Feeds JSON text to the shape parser and checks both what it accepts and how it refuses. A good
 * text gives a shape with its entries in text order and no log line; a bad one gives null, a fault
 * string and one error made of the file name and that fault. Empty text is the exception, as Parse
 * stays silent about it while ParseFile reports it. Limits are inclusive: a width of 1 allows x =
 * 0 and x = 1, so a dimension of 0 still has one layer. Validate applies the voxel cap to shapes
 * that never went through the parser.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

using DataModel::LevelShapeData;

TEST(LevelShapeData, ParsesDimensionAndVoxelsInFileOrder) {
    // The second voxel spells its x key as an escape and leaves out id, so it parses only if keys
    // are unescaped before they are matched. The unknown keys hold nested arrays, literals, an
    // exponent and escaped quotes, which the reader must step over without losing its place.
    const std::string text =
        R"({"dimension":[{"width":2,"height":1,"depth":0},{"width":9,"height":9,"depth":9}],
        "voxels":[{"id":7,"x":2,"y":1,"z":0},{"\u0078":0,"y":0,"z":0,"note":"a \"b\" \\ \u00e9"}],
        "extra": [true, false, null, -1.5e3, {"deep": [[], {}]}, "\n"]})";
    engine::ScopedLogCapture capture;
    const auto shape = LevelShapeData::Parse(text, "flat.json");
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->dimension.size(), 2u);
    EXPECT_EQ(shape->dimension[0].width, 2);
    EXPECT_EQ(shape->dimension[0].depth, 0);  // a flat shape: one layer along z
    ASSERT_EQ(shape->voxels.size(), 2u);
    EXPECT_EQ(shape->voxels[0].id, 7);
    EXPECT_EQ(shape->voxels[0].x, 2);
    EXPECT_EQ(shape->voxels[1].id, 0);  // id is optional
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST(LevelShapeData, EmptyTextIsNoShapeWithoutAnError) {
    engine::ScopedLogCapture capture;
    EXPECT_EQ(LevelShapeData::Parse("", "missing.json"), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

// A file that was read but holds nothing is a fault of that file, reported like any other.
TEST(LevelShapeData, AnEmptyFileIsAnErrorNamingIt) {
    engine::ScopedLogCapture capture;
    std::string fault;
    EXPECT_EQ(LevelShapeData::ParseFile("", "LevelShapes/empty.json", &fault), nullptr);
    EXPECT_EQ(fault, "the file is empty");
    const auto records = capture.Sink().Records();
    // ASSERT rather than EXPECT, since the next lines index the first record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, engine::LogLevel::Error);
    EXPECT_EQ(records[0].text, "LevelShapes/empty.json: the file is empty");
    // The smallest valid shape: all dimensions 0 leave the single cell (0, 0, 0), which shows that
    // ParseFile refuses only the empty text and not small files.
    EXPECT_NE(LevelShapeData::ParseFile(R"({"dimension":[{"width":0,"height":0,"depth":0}],
                                           "voxels":[{"x":0,"y":0,"z":0}]})",
                                        "one.json"),
              nullptr);
}

// The voxel cap holds for files and for records built in code alike; the reader stops at it.
TEST(LevelShapeData, AtMostMaxVoxelsAreAccepted) {
    // Gives every voxel its own cell by counting x, then y, then z in base 128: i = 16385 becomes
    // (1, 0, 1). Voxel 32768, the first one over the cap, lands on (0, 0, 2), still free and
    // inside the dimension of 127, so the count is the only thing wrong with that text.
    const auto text = [](std::size_t count) {
        std::string t = R"({"dimension":[{"width":127,"height":127,"depth":127}],"voxels":[)";
        for (std::size_t i = 0; i < count; ++i)
            t += (i ? "," : "") + std::string(R"({"x":)") + std::to_string(i % 128) + R"(,"y":)" +
                 std::to_string(i / 128 % 128) + R"(,"z":)" + std::to_string(i / (128 * 128)) + "}";
        return t + "]}";
    };
    engine::ScopedLogCapture capture;
    const auto full = LevelShapeData::Parse(text(LevelShapeData::MaxVoxels), "full.json");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->voxels.size(), LevelShapeData::MaxVoxels);
    // Has to come before the oversized parse, which adds an error to the same capture.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);

    std::string fault;
    EXPECT_EQ(LevelShapeData::Parse(text(LevelShapeData::MaxVoxels + 1), "LevelShapes/huge.json", &fault),
              nullptr);
    EXPECT_EQ(fault, "the shape has more than 32768 voxels");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "LevelShapes/huge.json: " + fault));

    LevelShapeData built = *full;
    // One more than the cap, added in memory; Validate must answer with the very words the reader
    // gave for the file.
    built.voxels.push_back({0, 0, 0, 2});
    EXPECT_EQ(built.Validate(), fault);
}

// Every bad file fails cleanly: null, and one error line naming the file and the fault.
TEST(LevelShapeData, BadFilesFailWithTheirFault) {
    // Allows 0 and 1 on each axis, so a coordinate of 2 is the first one outside.
    const std::string dim = R"("dimension":[{"width":1,"height":1,"depth":1}])";
    // The fault here is only a fragment to search for, which lets a row leave out details such as
    // the byte offset.
    struct Case {
        std::string text;
        std::string fault;
    };
    // Each row is meant to break one rule, with the rest of its text well formed, so that the
    // expected fault is the one reached. The numeric rows sit where a careless conversion would
    // slip through: 4294967296 is 2^32 and would wrap to a valid 0 in 32 bits, and 2147483648 is
    // one past the largest int. The 5000 brackets are balanced, so depth alone is what gets them
    // refused.
    const Case cases[] = {
        {"{\"dimension\": [", "malformed JSON"},
        {"{" + dim + R"(,"voxels":[{"x":0,"y":0,"z":0}]} x)", "malformed JSON at byte"},
        {"{" + dim + R"(,"voxels":[{"x":0,"y":0,"z":0}],"s":"open})", "unterminated string"},
        {"{" + dim + R"(,"voxels":[{"x":0,"y":0,"z":0}],"s":tru})", "invalid literal"},
        {"{" + dim + R"(,"voxels":[{"x":0,"y":0,"z":0}],"n":01})", "malformed JSON"},
        {"{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}", "nested too deeply"},
        {"[1, 2]", "not a JSON object"},
        {R"({"voxels":[{"x":0,"y":0,"z":0}]})", "no \"dimension\""},
        {R"({"dimension":[],"voxels":[{"x":0,"y":0,"z":0}]})", "\"dimension\" is empty"},
        {R"({"dimension":[{"width":1,"height":1}],"voxels":[{"x":0,"y":0,"z":0}]})", "has no \"depth\""},
        {R"({"dimension":[{"width":-1,"height":1,"depth":1}],"voxels":[{"x":0,"y":0,"z":0}]})",
         "width -1 is outside"},
        {R"({"dimension":[{"width":1,"height":100000,"depth":1}],"voxels":[{"x":0,"y":0,"z":0}]})",
         "height 100000 is outside"},
        {R"({"dimension":[{"width":"2","height":1,"depth":1}],"voxels":[{"x":0,"y":0,"z":0}]})",
         "\"width\" is not an integer"},
        {"{" + dim + "}", "no \"voxels\""},
        {"{" + dim + R"(,"voxels":[]})", "no voxels"},
        {"{" + dim + R"(,"voxels":[{"x":0,"y":0}]})", "voxel 0 has no \"z\""},
        {"{" + dim + R"(,"voxels":[{"x":0.5,"y":0,"z":0}]})", "\"x\" is not an integer"},
        {"{" + dim + R"(,"voxels":[{"x":0,"y":0,"z":0},{"x":2,"y":0,"z":0}]})",
         "voxel 1 at (2, 0, 0) lies outside"},
        {"{" + dim + R"(,"voxels":[{"x":0,"y":-1,"z":0}]})", "voxel 0 at (0, -1, 0) lies outside"},
        {"{" + dim + R"(,"voxels":[{"x":1,"y":1,"z":1},{"x":0,"y":0,"z":0},{"x":1,"y":1,"z":1}]})",
         "voxels 0 and 2 share the cell (1, 1, 1)"},
        {"{" + dim + R"(,"voxels":[{"x":4294967296,"y":0,"z":0}]})", "\"x\" is out of range"},
        // The quick path for small coordinates hands anything unusual to the full number reader.
        {"{" + dim + R"(,"voxels":[{"x":01,"y":0,"z":0}]})", "expected ',' or '}'"},
        {"{" + dim + R"(,"voxels":[{"x":1e2,"y":0,"z":0}]})", "\"x\" is not an integer"},
        {"{" + dim + R"(,"voxels":[{"x":2147483648,"y":0,"z":0}]})", "\"x\" is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh capture per row, so the single record counted below belongs to this text.
        engine::ScopedLogCapture capture;
        std::string fault;
        EXPECT_EQ(LevelShapeData::Parse(c.text, "LevelShapes/bad.json", &fault), nullptr);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        const auto records = capture.Sink().Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, engine::LogLevel::Error);
        // The fragment was matched loosely above; here the whole line must equal the file name
        // plus the fault handed back to the caller.
        EXPECT_EQ(records[0].text, "LevelShapes/bad.json: " + fault);
    }
}
