/*
 * Checks a component that counts pointer downs and raises an event when the set number arrives
 * quickly enough. The count is tested on a frame, not in the tap itself, so a fourth tap before
 * that test spoils a run of three. The count starts over after such a test or once a second has
 * passed.
 */
#include "game/Infrastructure/MultiTap.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;

class MultiTapFixture : public engine::ui::testing::UIFixture {
  protected:
    Infrastructure::MultiTap* MakeTap(int count) {
        // The area is inactive while the count and listener are set, so the component starts with
        // its final values.
        ui::Image* area = Box("TapArea", Root(), {0, 0}, {200, 200});
        area->GetGameObject()->SetActive(false);
        auto* tap = area->GetGameObject()->AddComponent<Infrastructure::MultiTap>();
        tap->TapCount = count;
        tap->MultipleTapEvents.AddListener([this] { ++fired; });
        area->GetGameObject()->SetActive(true);
        return tap;
    }
    // Calls the handler directly, without pointer input or hit testing.
    void Tap(Infrastructure::MultiTap& tap) { tap.OnPointerDown(PointerEventData{}); }

    int fired = 0;
};

TEST_F(MultiTapFixture, CountsQuickTapsOnGameTime) {
    struct Case {
        const char* what;
        std::vector<int> tapFrames;  // frames stepped before each tap
        int framesAfter;
        int expected;
    };
    // Steps of 6 and 6 frames spread three taps over 0.2 s, while 21 and 21 spread them over 0.7
    // s.
    for (const Case& c : {
             Case{"three within half a second", {0, 6, 6}, 1, 1},
             Case{"three over 0.7 s", {0, 21, 21}, 30, 0},
             Case{"four before a test", {0, 0, 0, 0}, 30, 0},
             Case{"four reset the count: three more fire", {0, 0, 0, 0, 1, 0, 0}, 1, 1},
             Case{"two", {0, 6}, 30, 0},
         }) {
        SCOPED_TRACE(c.what);
        fired = 0;
        auto* tap = MakeTap(3);
        headless.Step();
        for (int frames : c.tapFrames) {
            headless.Step(frames);
            Tap(*tap);
        }
        headless.Step(c.framesAfter);
        EXPECT_EQ(fired, c.expected);
        headless.Step(60);
        EXPECT_EQ(fired, c.expected);  // raised once at most
        Object::DestroyImmediate(tap->GetGameObject());
    }
}

TEST_F(MultiTapFixture, CountStartsOverASecondAfterTheFirstTap) {
    auto* tap = MakeTap(3);
    headless.Step();
    Tap(*tap);
    headless.Step(21);
    Tap(*tap);
    headless.Step(21);
    Tap(*tap);          // 0.7 s: too slow
    // 42 + 20 frames put this at about 1.03 s after the first tap.
    headless.Step(20);  // past 1.0 s: the count is reset
    Tap(*tap);
    Tap(*tap);
    Tap(*tap);
    headless.Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(MultiTapFixture, RealPointerDownsCountAndACountOfZeroNeverFires) {
    ScopedLogCapture log;
    auto* idle = MakeTap(0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TapCount 0 is below 1"));
    headless.Step(10);
    EXPECT_EQ(fired, 0);
    // Both areas lie at the same place, so the idle one is removed before the real clicks.
    Object::DestroyImmediate(idle->GetGameObject());

    MakeTap(2);
    Click(Screen({0, 0}));
    Click(Screen({0, 0}));
    headless.Step();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Multiple tap!"));
}

}  // namespace
