/*
 * Checks the helpers for stored settings, duration texts, float to int conversion and random
 * vectors. The prefs getters work on whichever store is current, so the fixture installs one in
 * memory and the tests also look into it directly. A getter can write too: when a key is missing
 * or its value can not be read, it stores the default it was given and returns it. The random
 * vectors draw from a global source, which the last test replaces for its duration.
 */
#include "game/Boot/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"

namespace {

using engine::Prefs;
using engine::PrefsKind;

class UtilsPrefs : public ::testing::Test {
  protected:
    // Declared before scoped, which refers to it: members are destroyed in reverse order, so the
    // store is still alive when scoped ends.
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    engine::ScopedPrefs scoped{*store};
};

TEST_F(UtilsPrefs, MissingKeyWritesTheDefaultWithItsEncoding) {
    EXPECT_EQ(Utils::GetPrefsIntValue("i", 5), 5);
    EXPECT_EQ(Utils::GetPrefsIntValue("i", 7), 5);  // the first reader's default stays
    EXPECT_TRUE(Utils::GetPrefsBoolValue("b", true));
    EXPECT_EQ(store->KindOf("b"), PrefsKind::Int);
    EXPECT_EQ(store->GetInt("b"), 1);
    // Longs and doubles are stored as text, while bools share the int kind and floats have a kind
    // of their own.
    EXPECT_EQ(Utils::GetPrefsLongValue("l", -42), -42);
    EXPECT_EQ(store->GetString("l"), "-42");
    EXPECT_EQ(Utils::GetPrefsDoubleValue("d", 0.25), 0.25);
    EXPECT_EQ(store->GetString("d"), "0.25");
    EXPECT_EQ(Utils::GetPrefsStringValue("s", "x"), "x");
    EXPECT_FLOAT_EQ(Utils::GetPrefsFloatValue("f", 1.5f), 1.5f);
    EXPECT_EQ(store->KindOf("f"), PrefsKind::Float);
}

TEST_F(UtilsPrefs, BoolIsTrueOnlyForOne) {
    for (int stored : {0, 1, 2, -1}) {
        store->SetInt("flag", stored);
        // The default passed is true, so a false for 0, 2 or -1 comes from the stored number and
        // not from the default.
        EXPECT_EQ(Utils::GetPrefsBoolValue("flag", true), stored == 1) << stored;
    }
}

TEST_F(UtilsPrefs, LongsAndDoublesRoundTripAsInvariantText) {
    Utils::SetPrefsLongValue("t", 1'700'000'000);
    EXPECT_EQ(store->GetString("t"), "1700000000");
    EXPECT_EQ(Utils::GetPrefsLongValue("t", 0), 1'700'000'000);
    // The lowest value has no positive counterpart in 64 bits, so parsing the digits first and
    // negating afterwards would overflow.
    Utils::SetPrefsLongValue("min", std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Utils::GetPrefsLongValue("min", 0), std::numeric_limits<int64_t>::min());

    Utils::SetPrefsDoubleValue("d", 0.1 + 0.2);  // 15 significant digits: stored as 0.3
    EXPECT_EQ(store->GetString("d"), "0.3");
    EXPECT_EQ(Utils::GetPrefsDoubleValue("d", 0), 0.3);
    Utils::SetPrefsDoubleValue("big", 1.5e20);
    EXPECT_EQ(Utils::GetPrefsDoubleValue("big", 0), 1.5e20);
}

TEST_F(UtilsPrefs, ReaderToleratesOtherNumberFormats) {
    struct Case {
        const char* text;
        double expected;
    };
    // Covers a decimal comma, outer spaces, a plus sign, an exponent and the UTF-8 minus sign
    // U+2212, which is not the ASCII hyphen. That literal is split because a hex escape takes in
    // every hex digit after it, and would swallow the 1.
    for (const Case& c : {Case{"0,05", 0.05}, Case{"12,5", 12.5}, Case{" 3.25 ", 3.25}, Case{"+2", 2.0},
                          Case{"\xE2\x88\x92"
                               "1,5",
                               -1.5},
                          Case{"1E-05", 1e-05}}) {
        // No case expects 99, so a text that was refused would show up as the default.
        store->SetString("d", c.text);
        EXPECT_DOUBLE_EQ(Utils::GetPrefsDoubleValue("d", 99), c.expected) << c.text;
    }
    store->SetString("l",
                     "\xE2\x88\x92"
                     "7");
    EXPECT_EQ(Utils::GetPrefsLongValue("l", 0), -7);
}

TEST_F(UtilsPrefs, UnreadableValueIsTreatedAsMissingWithAWarning) {
    engine::ScopedLogCapture log;
    store->SetString("long.garbage", "12abc");
    store->SetString("double.grouped", "1,234.5");  // a group separator, not a decimal comma: refused
    store->SetString("int.as.string", "5");
    store->SetInt("long.as.int", 5);
    store->SetFloat("bool.as.float", 1.0f);
    store->SetString("double.nan", "nan");  // parses, but would poison every total it joins
    store->SetString("double.inf", "-inf");

    // The default is returned and also written over the bad text, so the next read finds a good
    // value.
    EXPECT_EQ(Utils::GetPrefsLongValue("long.garbage", 9), 9);
    EXPECT_EQ(store->GetString("long.garbage"), "9");
    EXPECT_EQ(Utils::GetPrefsDoubleValue("double.grouped", 2.5), 2.5);
    EXPECT_EQ(store->GetString("double.grouped"), "2.5");
    EXPECT_EQ(Utils::GetPrefsIntValue("int.as.string", 3), 3);
    EXPECT_EQ(store->KindOf("int.as.string"), PrefsKind::Int);
    // The stored 5 is a fine number of the wrong kind. It is not converted: the default 4 wins and
    // the key becomes text.
    EXPECT_EQ(Utils::GetPrefsLongValue("long.as.int", 4), 4);
    EXPECT_EQ(store->KindOf("long.as.int"), PrefsKind::String);
    // The default is false here, so converting the stored 1.0 to true would be noticed.
    EXPECT_FALSE(Utils::GetPrefsBoolValue("bool.as.float", false));
    EXPECT_EQ(Utils::GetPrefsDoubleValue("double.nan", 0.5), 0.5);
    EXPECT_EQ(store->GetString("double.nan"), "0.5");
    EXPECT_EQ(Utils::GetPrefsDoubleValue("double.inf", 0.0), 0.0);
    // One warning for each of the seven bad keys; the rewriting adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 7u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"long.garbage\""));
}

TEST(UtilsTimeText, DaysHoursAndMinutesSeconds) {
    struct Case {
        float t;
        const char* ddhh;
        const char* mmss;
    };
    // 7300 s is 2 full hours, or 121 x 60 + 40, as minutes do not roll over into hours. The hour
    // text never falls below "1h" when there are no days, even for 0 or -3. Fractions are cut, not
    // rounded: 125.7 gives "2m 5s".
    for (const Case& c : {Case{90000.0f, "1d 1h", "1500m 0s"}, Case{3599.0f, "1h", "59m 59s"},
                          Case{7300.0f, "2h", "121m 40s"}, Case{0.0f, "1h", "0s"},
                          Case{125.7f, "1h", "2m 5s"}, Case{59.9f, "1h", "59s"}, Case{-3.0f, "1h", "-3s"}}) {
        EXPECT_EQ(Utils::TimestampToDDHHString(c.t), c.ddhh) << c.t;
        EXPECT_EQ(Utils::TimestampToMMSSString(c.t), c.mmss) << c.t;
    }
}

TEST(UtilsTimeText, OutOfRangeTimesClampInsteadOfOverflowing) {
    const float huge = 1e30f;
    // Converting a float outside the int range is undefined in C++, so the limits have to be
    // applied before the cast. NaN has no nearest int and becomes 0.
    EXPECT_EQ(Utils::TruncateToInt(huge), std::numeric_limits<int>::max());
    EXPECT_EQ(Utils::TruncateToInt(-huge), std::numeric_limits<int>::min());
    EXPECT_EQ(Utils::TruncateToInt(std::nanf("")), 0);
    EXPECT_EQ(Utils::TruncateToInt(-2.9f), -2);
    EXPECT_EQ(Utils::TimestampToMMSSString(std::nanf("")), "0s");
    // The limit is applied to the day count, not to the seconds: capping the seconds first would
    // give 24855 days. Only the ten digits are compared.
    EXPECT_EQ(Utils::TimestampToDDHHString(std::numeric_limits<float>::infinity()).substr(0, 10),
              "2147483647");
}

}  // namespace

namespace {

// Records the ranges asked for and answers with their ends in turn.
class RangeRecorder final : public engine::IRandomSource {
  public:
    // Kept in call order, so the position tells the axis: 0 to 2 are x, y and z of the first
    // vector, 3 to 5 those of the second.
    std::vector<std::pair<float, float>> asked;
    int RangeInt(int min, int) override { return min; }
    float RangeFloat(float min, float max) override {
        asked.push_back({min, max});
        // The size already includes this draw, so odd draws answer with the lower end and even
        // ones with the upper.
        return asked.size() % 2 ? min : max;
    }
};

TEST(UtilsRandomVector, DrawsXThenYThenZInTheirRanges) {
    RangeRecorder source;
    // The source is a global, and the recorder lives on this stack, so the old one must be back
    // before the test returns.
    engine::IRandomSource* previous = engine::Random::Current();
    engine::Random::SetCurrent(&source);
    const glm::vec3 v = Utils::GetRandomVector();
    const glm::vec3 u = Utils::GetRandomVectorUnsigned();
    engine::Random::SetCurrent(previous);
    // Draws 1 to 3 answer low, high, low, giving -1, 1, -1. The count runs on, so draws 4 to 6
    // answer high, low, high, which in the range 0 to 1 gives 1, 0, 1. Another axis order or an
    // extra draw would change the pattern or the count.
    EXPECT_EQ(v, glm::vec3(-1.0f, 1.0f, -1.0f));
    EXPECT_EQ(u, glm::vec3(1.0f, 0.0f, 1.0f));
    // Stops the test here if draws are missing, since the lines below index up to 5.
    ASSERT_EQ(source.asked.size(), 6u);
    EXPECT_EQ(source.asked[0], (std::pair<float, float>{-1.0f, 1.0f}));
    EXPECT_EQ(source.asked[5], (std::pair<float, float>{0.0f, 1.0f}));
}

}  // namespace
