// The chest gauges of the victory popup's folder, on the headless engine's fake clock.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Popups/Victory/LevelChestContainer.h"
#include "game/Popups/Victory/StarChestContainer.h"
#include "tests/support/HeadlessEngine.h"

namespace {

namespace ui = engine::ui;
using Popups::Victory::LevelChestContainer;
using Popups::Victory::StarChestContainer;

// Each row sets the bar to a known state, calls SetupProgress and reads back fill and label. A
// maximum of zero or less gives an empty bar, a value past the maximum stops at 1, and the label
// prints both numbers unchanged, as in 12/10.
TEST(VictoryGauges, StarGaugeFillsValueOverMaxAndShowsEmptyWithoutAMaximum) {
    engine::testing::HeadlessEngine headless;
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    auto* gauge = canvas->GetGameObject()->AddComponent<StarChestContainer>();
    ui::Image* bar = ui::CreateImage("Bar", canvas->GetTransform(), {400, 40});
    gauge->Bar = engine::Ref<ui::Image>(bar);
    gauge->Value = engine::Ref<ui::Text>(ui::CreateText("Value", canvas->GetTransform(), "", 40, {200, 60}));
    struct Case {
        int value, max;
        float fill;
        const char* label;
    };
    const Case cases[] = {{3, 10, 0.3f, "3/10"},
                          {0, 0, 0.0f, "0/0"},
                          {5, 0, 0.0f, "5/0"},
                          {5, -2, 0.0f, "5/-2"},
                          {12, 10, 1.0f, "12/10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // No row expects half, so a call that left the bar untouched would fail here.
        bar->SetFillAmount(0.5f);
        gauge->SetupProgress(c.value, c.max);
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.fill);
        EXPECT_EQ(gauge->Value->GetText(), c.label);
    }
    // The last row left the bar full and the label at 12/10, so both readings below must come from
    // the animation: 2 + 3 = 5 of 10, a fill of 0.5.
    gauge->AnimateProgress(2, 10, 3, 1.0f);
    headless.Advance(1.2);
    EXPECT_EQ(gauge->Value->GetText(), "5/10");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);
}

TEST(VictoryGauges, LevelGaugeFillsTheNextBarAndSkipsOneThatIsNotThere) {
    engine::testing::HeadlessEngine headless;
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    auto* gauge = canvas->GetGameObject()->AddComponent<LevelChestContainer>();
    for (int i = 0; i < 3; ++i) {
        ui::Image* bar = ui::CreateImage("Bar", canvas->GetTransform(), {100, 40});
        bar->SetType(ui::ImageType::Filled);
        gauge->Bars.emplace_back(bar);
    }
    // Progress 2 fills indexes 0 and 1, which leaves index 2 as the bar AddProgress has to fill.
    gauge->SetupProgress(2);
    EXPECT_EQ(gauge->Bars[0]->FillAmount(), 1.0f);
    EXPECT_EQ(gauge->Bars[1]->FillAmount(), 1.0f);
    EXPECT_EQ(gauge->Bars[2]->FillAmount(), 0.0f);
    int completed = 0;
    gauge->AddProgress([&] { ++completed; });
    // At 0.3 s the bar is partly filled and the callback still waits. By 0.9 s the bar is full and
    // the callback has run once.
    headless.Advance(0.3);
    EXPECT_GT(gauge->Bars[2]->FillAmount(), 0.0f);
    EXPECT_EQ(completed, 0);
    headless.Advance(0.6);
    EXPECT_EQ(gauge->Bars[2]->FillAmount(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(gauge->Progress, 2) << "the count is the caller's";

    engine::ScopedLogCapture log;
    // Three bars have indexes 0 to 2, so 3 is one past the end and -1 lies before the start. Both
    // callbacks run without the clock moving, taking completed from 1 to 3.
    for (int progress : {3, -1}) {
        gauge->SetupProgress(progress);
        gauge->AddProgress([&] { ++completed; });
    }
    EXPECT_EQ(completed, 3) << "the flow goes on";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LevelChestContainer: no bar 3 of 3 to fill"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LevelChestContainer: no bar -1 of 3 to fill"));
}

}  // namespace
