/*
 * Feeds hand-built SDL events to the mapper and reads the resulting InputState, with no window
 * opened. Send passes on one event and then begins an input frame, after which the test reads
 * buttons, axes and touches; calling Handle alone lets several events share a frame. Positions are
 * checked in pixels with the origin at the bottom left, while SDL counts from the top.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine::sdl {
namespace {

// A high-DPI window: 100 x 200 points drawn at 200 x 400 pixels.
class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override { mapper.SetWindowSize({100, 200}, {200, 400}); }

    EventResult Send(SDL_Event event) {
        // Handle comes before BeginFrame so that the event belongs to the frame the test reads
        // next.
        EventResult result = mapper.Handle(event);
        state.BeginFrame();
        return result;
    }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
        // Zeroing leaves the event's source id at 0, which is not SDL_TOUCH_MOUSEID, so it counts
        // as a real mouse.
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in points like the
    // mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // Declared before the mapper, which is constructed from it: members are initialised in
    // declaration order.
    InputState state;
    SdlInput mapper{state, nullptr};
};

TEST_F(SdlInputTest, MouseBecomesPointerZeroInBottomLeftPixels) {
    EXPECT_EQ(state.ScreenSize(), glm::ivec2(200, 400));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    // Two pixels per point turn (10, 20) into (20, 40) from the top, and 400 - 40 = 360 from the
    // bottom.
    EXPECT_EQ(state.MousePosition(), glm::vec2(20, 360));
    EXPECT_TRUE(state.GetMouseButtonDown(0));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 50;
    move.motion.y = 200;
    Send(move);
    EXPECT_EQ(state.MousePosition(), glm::vec2(100, 0));
    EXPECT_TRUE(state.GetMouseButton(0));

    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 200));
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0));
    // SDL numbers the right button 3 and the middle one 2, but the state has right at 1 and middle
    // at 2, so the index is not just SDL's number less one.
    EXPECT_TRUE(state.GetMouseButtonDown(1));

    // Mouse events SDL makes up from touches are dropped: touches arrive on their own.
    SDL_Event synthetic = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    Send(synthetic);
    EXPECT_FALSE(state.GetMouseButton(2));
}

TEST_F(SdlInputTest, WheelNotchesReadAsTenthsOnTheScrollAxis) {
    struct Case {
        float notches;
        Uint32 direction;
        float axis;
    };
    for (Case c : {Case{1, SDL_MOUSEWHEEL_NORMAL, 0.1f}, Case{-3, SDL_MOUSEWHEEL_NORMAL, -0.3f},
                   Case{2, SDL_MOUSEWHEEL_FLIPPED, -0.2f}}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = c.notches;
        // A flipped wheel reports the opposite sign, so 2 notches read as -0.2. Every case gets
        // its own frame, so notches from the one before do not add up.
        e.wheel.direction = c.direction;
        Send(e);
        EXPECT_FLOAT_EQ(state.GetAxis("Mouse ScrollWheel"), c.axis) << c.notches;
    }
}

TEST_F(SdlInputTest, TwoFingersBecomeTwoTouchesWithSmallIds) {
    Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 77, 0.75f, 0.25f));
    ASSERT_EQ(state.TouchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(1).fingerId, 1);
    // x is 0.75 * 200 = 150 and y is (1 - 0.25) * 400 = 300.
    EXPECT_EQ(state.GetTouch(1).position, glm::vec2(150, 300));

    // A pinch: both move apart.
    mapper.Handle(Finger(SDL_FINGERMOTION, 9001, 0.1f, 0.5f));
    // The first finger's move went through Handle without starting a frame, so both moves show up
    // together in this one.
    Send(Finger(SDL_FINGERMOTION, 77, 0.9f, 0.25f));
    EXPECT_EQ(state.GetTouch(0).position, glm::vec2(20, 200));
    EXPECT_EQ(state.GetTouch(1).position, glm::vec2(180, 300));

    Send(Finger(SDL_FINGERUP, 9001, 0.1f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));  // takes the freed id
    bool reused = false;
    // Searches by id and phase, so the test does not depend on where the new touch sits in the
    // list.
    for (const Touch& t : state.Touches())
        reused = reused || (t.fingerId == 0 && t.phase == TouchPhase::Began);
    EXPECT_TRUE(reused);
    // A finger never seen going down is ignored.
    Send(Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f));
    // The two are fingers 77 and 5; the unknown one added no touch.
    EXPECT_EQ(state.TouchCount(), 2);
}

TEST_F(SdlInputTest, EscapeAndClosingTheWindowQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), EventResult::Quit);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(Send(close), EventResult::Quit);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_EQ(Send(escape), EventResult::Quit);
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_a;
    EXPECT_EQ(Send(other), EventResult::Handled);
}

}  // namespace
}  // namespace engine::sdl
