// The shape reader over broken files: every cut of a good file and many seeded mutations of it. Whatever
// the text, the reader gives either a valid shape and no error, or null with one error line naming the file
// and the fault. Each case lies in a buffer of its own exact size, so that under the address sanitizer a
// read past the end of the text fails the run.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

using DataModel::LevelShapeData;

namespace {

const std::string kGood[] = {
    R"({"dimension":[{"width":2,"height":1,"depth":1}],"voxels":[{"id":0,"x":0,"y":0,"z":0},)"
    R"({"id":1,"x":1,"y":0,"z":0},{"id":2,"x":2,"y":1,"z":1}]})",
    R"({ "voxels" : [ { "x" : 0 , "y" : 0 , "z" : 0 } ] , "note" : "a \"b\" \u00e9" ,)"
    "\n\t"
    R"("dimension" : [ { "depth" : 0 , "height" : 0 , "width" : 0 } ] , "extra" : [ true , null , -1.5e3 ] })",
};

// Pieces that make a reader take unusual paths.
const std::string_view kTokens[] = {"{",     "}",      "[",          "]",         ",",          ":",
                                    "\"",    "\\",     "\\u00",      "-",         "0",          "01",
                                    "1e9",   "0.5",    "4294967296", "null",      "true",       "tru",
                                    "\"x\"", "\"z\":", "\"voxels\"", "\"width\"", "\"depth\":", " ",
                                    "\n",    "\x01",   "\xff",       "[[[[[[[[",  "}}}}"};

struct Outcome {
    bool ok = false;
    std::string problem;  // empty when the outcome is sound
};

// Parses `text` from an exactly sized heap buffer and checks the reader's contract.
Outcome ParseAndCheck(const std::string& text) {
    const std::vector<char> buffer(text.begin(), text.end());
    const std::string_view view(buffer.data(), buffer.size());
    engine::ScopedLogCapture capture;
    std::string fault;
    const auto shape = LevelShapeData::Parse(view, "LevelShapes/fuzz.json", &fault);
    const auto records = capture.Sink().Records();
    Outcome out;
    out.ok = shape != nullptr;
    if (shape) {
        if (!fault.empty() || !records.empty()) out.problem = "a shape came with a fault: " + fault;
        const std::string invalid = shape->Validate();
        if (!invalid.empty()) out.problem = "an invalid shape was accepted: " + invalid;
        return out;
    }
    if (text.empty()) {
        if (!records.empty()) out.problem = "an empty text logged something";
        return out;
    }
    if (fault.empty())
        out.problem = "null without a fault";
    else if (records.size() != 1 || records[0].level != engine::LogLevel::Error)
        out.problem = "not exactly one error line for: " + fault;
    else if (records[0].text != "LevelShapes/fuzz.json: " + fault)
        out.problem = "the error line does not name the file and the fault: " + records[0].text;
    return out;
}

std::string Mutate(std::string text, std::mt19937& rng) {
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(rng); };
    const std::size_t edits = 1 + pick(3);
    for (std::size_t e = 0; e < edits; ++e) {
        const std::size_t at = pick(text.size());
        switch (pick(4)) {
            case 0:  // delete a run
                text.erase(at, 1 + pick(8));
                break;
            case 1:  // insert a token
                text.insert(at, kTokens[pick(std::size(kTokens) - 1)]);
                break;
            case 2:  // overwrite a byte with anything
                if (at < text.size()) text[at] = static_cast<char>(pick(255));
                break;
            case 3: {  // repeat a run
                const std::string run = text.substr(at, 1 + pick(24));
                text.insert(at, run);
                break;
            }
            default:  // cut
                text.resize(at);
                break;
        }
    }
    return text;
}

}  // namespace

TEST(LevelShapeReaderFuzz, EveryCutOfAGoodFileFailsCleanly) {
    for (const std::string& good : kGood) {
        ASSERT_TRUE(ParseAndCheck(good).ok) << good;
        for (std::size_t cut = 0; cut < good.size(); ++cut) {
            const std::string text = good.substr(0, cut);
            const Outcome out = ParseAndCheck(text);
            EXPECT_FALSE(out.ok) << text;
            EXPECT_EQ(out.problem, "") << text;
        }
    }
}

TEST(LevelShapeReaderFuzz, SeededMutationsGiveAShapeOrOneNamedFault) {
    std::mt19937 rng(20261227);
    int accepted = 0, refused = 0, unsound = 0;
    for (int i = 0; i < 30000; ++i) {
        const std::string text = Mutate(kGood[static_cast<std::size_t>(i) % std::size(kGood)], rng);
        const Outcome out = ParseAndCheck(text);
        (out.ok ? accepted : refused)++;
        if (!out.problem.empty() && ++unsound <= 10) ADD_FAILURE() << out.problem << "\n  text: " << text;
    }
    EXPECT_EQ(unsound, 0);
    // Both outcomes must occur, or the mutations are not reaching the reader's interesting paths.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 10000);
}
