// The combo bar on the scene's own HUD: each removal fills it and starts the drain, a removal before it
// has drained raises the combo, a drained bar resets and hides, and a pause holds the drain.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CoreGame/ComboBar/ComboBar.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "tests/game/CoreGame/Hud/HudFixture.h"

namespace {

using namespace Cube::Signals;

class ComboBarTest : public testing_game::HudScene {
  protected:
    CoreGame::ComboBar::ComboBar& Bar() { return *hud.comboBar; }
    float Fill() { return Bar().Bar->FillAmount(); }
    std::string Title() { return Bar().Title->GetText(); }
    bool Visible() { return Bar().GetGameObject()->ActiveSelf(); }
    void Kill() { Bus().Fire<CubeKilledSignal>(); }
    void StartLevel() { Bus().Fire<CoreGameStartedSignal>(); }
    // The count each AddStarSignal carried.
    std::vector<int>& Stars() {
        Bus().Subscribe<AddStarSignal>(&added,
                                       std::function<void(const AddStarSignal*)>(
                                           [this](const AddStarSignal* s) { added.push_back(s->Count()); }));
        return added;
    }
    std::vector<int> added;
};

TEST_F(ComboBarTest, QuickKillsRaiseTheComboUpToTheTableAndEachRestartsTheDrainWithItsTime) {
    StartHud();
    // times = [a, b, c]: entry 0 unused, the combo never passes 3.
    Bar().times = {9.0f, 1.0f, 0.5f};
    Bar().defaultTime = 0.25f;
    std::vector<int>& stars = Stars();
    StartLevel();
    EXPECT_FALSE(Visible()) << "a new level starts with the bar hidden";
    EXPECT_EQ(Fill(), 0.0f);

    struct Row {
        int combo;
        const char* title;
        float drain;
    };
    const Row rows[] = {{1, "", 1.0f}, {2, "Combo x2", 0.5f}, {3, "Combo x3", 0.25f}, {3, "Combo x3", 0.25f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.combo);
        Kill();
        EXPECT_TRUE(Visible());
        EXPECT_EQ(Bar().CurrentCombo, row.combo);
        EXPECT_EQ(Title(), row.title);
        EXPECT_EQ(Fill(), 1.0f);
        // Half the drain time: the default ease (OutQuad) has taken three quarters off.
        engine.Advance(row.drain / 2.0f);
        EXPECT_NEAR(Fill(), 0.25f, 0.08f);
        EXPECT_TRUE(Visible());
    }
    EXPECT_EQ(stars, (std::vector<int>{1, 2, 3, 3}));

    // Drained: reset and hidden; the next kill starts again at 1 and shows the bar.
    engine.Advance(0.3);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Bar().CurrentCombo, 0);
    EXPECT_EQ(Fill(), 0.0f);
    Kill();
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Bar().CurrentCombo, 1);
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(Fill(), 1.0f);
}

TEST_F(ComboBarTest, APauseHoldsTheDrainAndANewLevelResetsIt) {
    StartHud();
    Bar().times = {0.0f, 1.0f};
    Kill();
    engine.Advance(0.5);
    const float held = Fill();
    engine::Time::SetTimeScale(0.0f);
    engine.Advance(5.0);
    EXPECT_EQ(Fill(), held) << "the drain runs on scaled time";
    EXPECT_TRUE(Visible());
    engine::Time::SetTimeScale(1.0f);
    engine.Advance(0.6);
    EXPECT_FALSE(Visible()) << "and goes on afterwards";

    Kill();
    StartLevel();
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Bar().CurrentCombo, 0);
    engine.Advance(2.0);  // the killed drain completes nothing later
    EXPECT_FALSE(Visible());
}

TEST_F(ComboBarTest, AnEmptyTableStaysAtComboZeroAndDrainsOverTheDefaultTime) {
    StartHud();
    Bar().times = {};
    Bar().defaultTime = 0.4f;
    std::vector<int>& stars = Stars();
    Kill();
    Kill();
    EXPECT_EQ(Bar().CurrentCombo, 0);
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(stars, (std::vector<int>{0, 0}));
    engine.Advance(0.2);
    EXPECT_TRUE(Visible());
    engine.Advance(0.25);
    EXPECT_FALSE(Visible());
}

TEST_F(ComboBarTest, TheBarLeavesTheBusWhenDestroyed) {
    StartHud();
    auto* bar = hud.comboBar;
    ASSERT_TRUE(Bus().IsSubscribed<CubeKilledSignal>(bar));
    ASSERT_TRUE(Bus().IsSubscribed<CoreGameStartedSignal>(bar));
    engine::Object::DestroyImmediate(bar->GetGameObject());
    EXPECT_FALSE(Bus().IsSubscribed<CubeKilledSignal>(bar));
    Kill();  // reaches no dead bar
}

}  // namespace
