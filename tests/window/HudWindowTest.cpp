// The heads-up display during play and the pause and settings popups in a real window (a private Xvfb
// where there is no screen), written as PNGs to window-shots/ (or $HUD_WINDOW_TEST_SHOTS) and checked by
// their pixels: the icons are drawn in their colours and the counts and captions are drawn on them, not
// left as blank plates.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/VirtualDisplay.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ScreenCapture.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/GameSettings.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/Pause/PausePopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Settings/SettingsPopup.h"
#include "game/Scenes/GameScenes.h"
#include "tests/window/GameInWindow.h"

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

}  // namespace
