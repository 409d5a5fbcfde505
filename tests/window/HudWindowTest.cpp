// The heads-up display during play and the pause and settings popups in a real window (a private Xvfb
// where there is no screen), written as PNGs to window-shots/ (or $HUD_WINDOW_TEST_SHOTS) and checked by
// their pixels: the icons are drawn in their colours and the counts and captions are drawn on them, not
// left as blank plates.
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/VirtualDisplay.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/ComboBar/ComboBar.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/GameSettings.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/AddHint/AddHintPopup.h"
#include "game/Popups/Pause/PausePopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Settings/SettingsPopup.h"
#include "game/Scenes/GameScenes.h"
#include "tests/window/GameInWindow.h"
#include "tests/window/ScreenPixels.h"

// The sanitizer options of this program are set once, in GameWindowTest.cpp.

namespace {

namespace fs = std::filesystem;
using engine::Image;

// The window is 540 x 960: the 1080 x 1920 reference layout at half scale, y down from the top.
constexpr double Scale = 0.5;

struct Box {
    double x, y;  // centre in reference units, from the top left
    double w, h;
};

// How many pixels of `box` satisfy `test`.
int CountPixels(const Image& frame, Box box, const std::function<bool(int, int, int)>& test) {
    int n = 0;
    const int x0 = static_cast<int>((box.x - box.w / 2) * Scale),
              x1 = static_cast<int>((box.x + box.w / 2) * Scale);
    const int y0 = static_cast<int>((box.y - box.h / 2) * Scale),
              y1 = static_cast<int>((box.y + box.h / 2) * Scale);
    for (int y = std::max(0, y0); y < std::min(frame.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(frame.width, x1); ++x)
            if (test(frame.At(x, y, 0), frame.At(x, y, 1), frame.At(x, y, 2))) ++n;
    return n;
}

bool Teal(int r, int g, int b) {
    return r < 100 && g > 130 && b > 150;
}
bool Gold(int r, int g, int b) {
    return r > 200 && g > 140 && b < 110;
}
bool Red(int r, int g, int b) {
    return r > 190 && g < 110 && b < 120;
}
bool NearWhite(int r, int g, int b) {
    return r > 225 && g > 225 && b > 225;
}
bool Dark(int r, int g, int b) {
    return r < 110 && g < 90 && b < 80;
}

// A pill button's ends, by what it draws (the frame against one without it): nothing past its rectangle,
// and at each end the rows of the straight edge around half height start at the rectangle's edge, none
// sticking out past the others. Empty when they do; else what is wrong.
std::string PillEndFaults(const Image& with, const Image& without, window_test::PixelBox box) {
    std::string faults;
    const window_test::PixelBox near = box.Grown(8).ClippedTo(with);
    const window_test::PixelBox allowed = box.Grown(1);
    int outside = 0;
    for (int y = near.y0; y < near.y1; ++y)
        for (int x = near.x0; x < near.x1; ++x)
            if (!allowed.Contains(x, y) &&
                window_test::PixelDiff(with, without, x, y) > window_test::DrawnDiff)
                ++outside;
    if (outside > 0) faults += std::to_string(outside) + " pixels drawn past its rectangle; ";
    for (const bool left : {true, false}) {
        for (int y = box.CentreY() - 4; y <= box.CentreY() + 4; ++y) {
            int end = -1;  // the outermost column the button draws in this row
            for (int i = 0; i <= 16 && end < 0; ++i) {
                const int x = left ? near.x0 + i : near.x1 - 1 - i;
                if (window_test::PixelDiff(with, without, x, y) > window_test::DrawnDiff) end = x;
            }
            const int edge = left ? box.x0 : box.x1 - 1;
            if (end < 0 || std::abs(end - edge) > 1)
                faults += std::string(left ? "left" : "right") + " end of row " + std::to_string(y) + " at " +
                          std::to_string(end) + ", its edge at " + std::to_string(edge) + "; ";
        }
    }
    return faults;
}

class HudWindowTest : public window_test::GameInWindow {
  protected:
    HudWindowTest() : GameInWindow("hud-window-test") {}
    void SetUp() override {
        GameInWindow::SetUp();
        if (IsSkipped()) return;
        shotDir = window_test::ShotFolder("HUD_WINDOW_TEST_SHOTS", "window-shots");
    }

    Image Shot(engine::sdl::SdlBackend& backend, const std::string& name) {
        Image frame = backend.ReadFrame();
        const fs::path file = shotDir / (name + ".png");
        EXPECT_TRUE(engine::WritePng(frame, file.string())) << file;
        return frame;
    }

    // The overlay has faded a second after the level is set up.
    void Run(int level, const std::function<void(engine::Engine&, engine::sdl::SdlBackend&)>& body) {
        PlayWithEngine(level, 60, body);
    }
    static void Frames(engine::sdl::SdlBackend& backend, int n) { window_test::Frames(backend, n); }

    fs::path shotDir;
};

TEST_F(HudWindowTest, TheHudDuringPlayShowsItsIconsWithTheirCountsAndThePausePopupItsSwitchesAndButtons) {
    Run(6, [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
        auto& model = *Services::GameDataModel;
        model.SetHints(3);
        model.AddUndos(2 - model.undos);
        for (int i = 0; i < 4; ++i) Services::SignalBus->Fire<Cube::Signals::IncrementStarSignal>();
        Frames(backend, 2);
        const Image hud = Shot(backend, "hud-play");
        ASSERT_EQ(hud.width, 540);
        ASSERT_EQ(hud.height, 960);
        // The pause button (top left), the star on its panel with the count beside it (top right).
        EXPECT_GT(CountPixels(hud, {110, 110, 130, 130}, Teal), 1500) << "the pause button";
        EXPECT_GT(CountPixels(hud, {110, 110, 100, 100}, NearWhite), 150) << "its two bars";
        EXPECT_GT(CountPixels(hud, {810, 110, 84, 84}, Gold), 300) << "the star";
        EXPECT_GT(CountPixels(hud, {945, 110, 120, 70}, NearWhite), 60) << "the star count \"4\"";
        // The hint button (bottom right) with its red badge "x3"; the undo one (bottom left) with "2".
        EXPECT_GT(CountPixels(hud, {930, 1770, 150, 150}, Gold), 1500) << "the hint button";
        EXPECT_GT(CountPixels(hud, {1003, 1697, 70, 70}, Red), 250) << "the hint badge";
        EXPECT_GT(CountPixels(hud, {1003, 1697, 50, 40}, NearWhite), 40) << "the hint count \"x3\"";
        EXPECT_GT(CountPixels(hud, {150, 1770, 150, 150}, Teal), 1500) << "the undo button";
        EXPECT_GT(CountPixels(hud, {223, 1697, 50, 40}, NearWhite), 25) << "the undo count \"2\"";
        EXPECT_GT(CountPixels(hud, {360, 1770, 150, 150}, Teal), 1500) << "the home button";

        // The pause popup over it: the cream card, its dark title, the switches and the Continue button.
        auto* bar = engine.GetScenes().FindObjectOfType<Cube::TopBar>();
        ASSERT_NE(bar, nullptr);
        engine::Transform* pauseButton = bar->GetTransform()->Find("PauseButton");
        ASSERT_TRUE(window_test::Press(
            backend,
            pauseButton ? pauseButton->GetGameObject()->GetComponent<engine::ui::Button>() : nullptr));
        Frames(backend, 38);  // the scale-in
        ASSERT_TRUE(Cube::Popups::PopupsManager::Instance->IsShowed<Cube::Popups::Pause::PausePopup>());
        const Image pause = Shot(backend, "pause-popup");
        EXPECT_GT(CountPixels(pause, {540, 360, 600, 110}, Dark), 400) << "the title \"Paused\"";
        EXPECT_GT(CountPixels(pause, {390, 600, 180, 180}, Teal), 1500) << "the sound switch";
        EXPECT_GT(CountPixels(pause, {690, 600, 180, 180}, Teal), 1500) << "the vibration switch";
        EXPECT_GT(CountPixels(pause, {390, 735, 240, 50}, Dark), 60) << "its caption \"Sound\"";
        EXPECT_GT(CountPixels(pause, {540, 1180, 500, 110}, NearWhite), 200) << "the label \"Continue\"";
        EXPECT_GT(CountPixels(pause, {540, 1180, 540, 120},
                              [](int r, int g, int b) { return g > r + 30 && g > b + 30; }),
                  4000)
            << "the green Continue button";

        // Each pill ends where its rectangle ends, with no stub past either end.
        for (const char* name : {"PrivacyButton", "ContinueButton", "RestartButton", "GoHomeButton"}) {
            SCOPED_TRACE(name);
            engine::Transform* found = nullptr;
            for (auto* t : engine.GetScenes().FindObjectsOfType<engine::Transform>())
                if (t->GetGameObject()->GetName() == name && t->GetGameObject()->ActiveInHierarchy())
                    found = t;
            ASSERT_NE(found, nullptr);
            const auto box = window_test::ScreenBoxOf(*found->GetGameObject(), pause.height);
            ASSERT_TRUE(box);
            const Image without = window_test::FrameWithout(backend, *found->GetGameObject());
            EXPECT_EQ(PillEndFaults(pause, without, *box), "");
        }
    });
}

TEST_F(HudWindowTest, TheSettingsPopupShowsItsSwitchesCaptionsAndClose) {
    Run(1, [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
        Services::GameSettings->SetVibra(false);  // one switch off, drawn grey with its slash
        Services::SignalBus->Fire<Cube::Signals::ShowRoomSceneSignal>();
        for (int i = 0; i < 240 && !engine.GetScenes().FindObjectOfType<Popups::SettingsPopup>(true); ++i)
            ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));
        Frames(backend, 60);
        auto* popups = Cube::Popups::PopupsManager::Instance.Get();
        ASSERT_NE(popups, nullptr);
        ASSERT_NE(popups->Show<Popups::SettingsPopup>(), nullptr);
        Frames(backend, 40);
        const Image frame = Shot(backend, "settings-popup");
        // Card 1100 tall: title at 450 above the centre, switches at 220, Close at -360.
        EXPECT_GT(CountPixels(frame, {540, 510, 600, 110}, Dark), 400) << "the title \"Settings\"";
        EXPECT_GT(CountPixels(frame, {390, 740, 180, 180}, Teal), 1500) << "the sound switch, on";
        EXPECT_LT(CountPixels(frame, {690, 740, 180, 180}, Teal), 200) << "the vibration switch, off";
        EXPECT_GT(CountPixels(frame, {690, 740, 180, 180}, Red), 150) << "its slash";
        EXPECT_GT(CountPixels(frame, {690, 875, 260, 50}, Dark), 60) << "its caption \"Vibration\"";
        EXPECT_GT(CountPixels(frame, {540, 1320, 500, 110}, NearWhite), 150) << "the label \"Close\"";
    });
}

TEST_F(HudWindowTest, TheTextsOverEveryBackgroundReadAndTheAddHintBadgeLeavesTheLevelTitleClear) {
    Run(6, [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
        auto* controller = engine.GetScenes().FindObjectOfType<Cube::GameController>();
        auto* combo =
            engine.GetScenes().FindObjectOfType<CoreGame::ComboBar::ComboBar>(true);  // hidden until a kill
        ASSERT_TRUE(controller && controller->CurrentLevel && combo && combo->Title);
        combo->OnToysMatched();
        combo->OnToysMatched();  // a chain of two: its caption shows while it drains
        Frames(backend, 2);
        ASSERT_EQ(combo->Title->GetText(), "Combo x2");

        // The level title and the combo caption on each level background and the bonus one: at least
        // 4.5:1 against the picture behind them, measured on the frame.
        std::set<std::string> backgrounds;
        for (const auto& theme : Services::GameMeta->LevelThemes) backgrounds.insert(theme.BgTexturePath);
        backgrounds.insert(Services::GameMeta->BonusLevelBackground);
        ASSERT_GE(backgrounds.size(), 7u);
        for (const std::string& background : backgrounds) {
            controller->ShowBackground(background);
            Frames(backend, 2);
            const Image frame = Shot(backend, "texts-on-" + background);
            for (engine::ui::Text* text : {combo->Title.Get(), controller->CurrentLevel.Get()}) {
                SCOPED_TRACE(background + ", " + text->GetGameObject()->GetName());
                const auto box = window_test::ScreenBoxOf(*text->GetGameObject(), frame.height);
                ASSERT_TRUE(box);
                const Image without = window_test::FrameWithout(backend, *text->GetGameObject());
                EXPECT_GE(window_test::DrawnContrast(frame, without, *box), 4.5);
            }
        }

        // The add-hint popup's coin badge stands clear of the level title: no pixel the title draws (under
        // the popup's dim) is covered by the badge.
        auto* popup = Cube::Popups::PopupsManager::Instance->Show<Cube::Popups::AddHint::AddHintPopup>();
        ASSERT_TRUE(popup);
        popup->Setup(DataModel::HintType::HINT);
        Frames(backend, 40);  // the scale-in
        const Image open = Shot(backend, "add-hint-popup");
        engine::Transform* badge = popup->GetTransform()->Find("CoinsBadge");
        ASSERT_TRUE(badge);
        engine::GameObject& title = *controller->CurrentLevel->GetGameObject();
        const Image noBadge = window_test::FrameWithout(backend, *badge->GetGameObject());
        badge->GetGameObject()->SetActive(false);
        const Image neither = window_test::FrameWithout(backend, title);
        badge->GetGameObject()->SetActive(true);
        int drawn = 0, covered = 0;
        for (int y = 0; y < open.height; ++y)
            for (int x = 0; x < open.width; ++x) {
                if (window_test::PixelDiff(noBadge, neither, x, y) <= window_test::DrawnDiff / 2) continue;
                ++drawn;
                if (window_test::PixelDiff(open, noBadge, x, y) > window_test::DrawnDiff) ++covered;
            }
        EXPECT_GT(drawn, 100) << "the title shows under the dim";
        EXPECT_EQ(covered, 0) << "of its pixels under the badge";
    });
}

}  // namespace
