/*
 * Feeds mouse, touch, scroll and gyroscope data into an input state and checks what a frame then
 * shows. Mouse, touch and scroll events wait until BeginFrame takes them, so a test injects,
 * begins a frame and then reads. Button edges, touch phases and deltas describe one frame and age
 * at the next. The static Input view reads the same data from whichever state is installed as
 * current.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

using namespace engine;

TEST(InputState, PressAndReleaseInOneBatchAreSeenOnSeparateFrames) {
    InputState in;
    in.InjectMouseDown({10, 20});
    in.InjectMouseUp({12, 20});

    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.MousePosition(), glm::vec2(10, 20));
    // The release is held back for the next frame. Taken together with the press, it would leave a
    // quick click without a frame in which the button is down.
    EXPECT_TRUE(in.HasQueuedEvents());

    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.MousePosition(), glm::vec2(12, 20));
    // Measured between frames: from x = 10 at the press to x = 12 at the release.
    EXPECT_EQ(in.MouseDelta(), glm::vec2(2, 0));

    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.MouseDelta(), glm::vec2(0, 0));
    // The press position outlives the release.
    EXPECT_EQ(in.MousePressPosition(0), glm::vec2(10, 20));
}

TEST(InputState, MotionCoalescesWithinAFrame) {
    InputState in;
    in.InjectMouseDown({0, 0});
    // All fifty moves join the frame of the press. The position is the last one, and the press
    // edge is still reported.
    for (int i = 1; i <= 50; ++i) in.InjectMousePosition({static_cast<float>(i), 0});
    in.BeginFrame();
    EXPECT_FALSE(in.HasQueuedEvents()) << "a flood of motion must not lag frames behind";
    EXPECT_EQ(in.MousePosition(), glm::vec2(50, 0));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
}

TEST(InputState, TouchPhasesAgeFrameByFrame) {
    InputState in;
    in.InjectTouchDown(7, {100, 100});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).fingerId, 7);

    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);

    in.InjectTouchMove(7, {110, 95});
    in.InjectTouchMove(7, {130, 90});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The two moves add up within the frame: 130 - 100 = 30 and 90 - 100 = -10. The start position
    // stays where the finger landed.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(30, -10));
    EXPECT_EQ(in.GetTouch(0).startPosition, glm::vec2(100, 100));

    in.InjectTouchUp(7, {130, 90});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1) << "an ended touch is still listed in its last frame";
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);

    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputState, TwoFingersAndTheMouseFollowingTheFirst) {
    InputState in;
    in.InjectTouchDown(0, {100, 100});
    in.InjectTouchDown(1, {300, 300});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(1).position, glm::vec2(300, 300));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.MouseFromTouches());

    in.InjectTouchMove(1, {350, 300});  // the second finger does not move the mouse
    in.InjectTouchUp(0, {100, 100});
    in.BeginFrame();
    EXPECT_EQ(in.MousePosition(), glm::vec2(100, 100));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    // Finger 0 has ended but is still listed in this frame, so finger 1 keeps index 1.
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
}

TEST(InputState, ScrollAxisAndUnknownNames) {
    InputState in;
    in.InjectScroll(1);
    in.InjectScroll(2);
    in.BeginFrame();
    // The two scrolls add up to 3, and the axis gives a tenth of the sum. Without new scrolling it
    // falls back to 0 in the next frame.
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.3f);
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);

    ScopedLogCapture log;
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Horizontal"));
}

TEST(InputState, BadIndicesAndSizesAreRefused) {
    ScopedLogCapture log;
    InputState in;
    // An index past the end gives a default touch and logs an error. With the unknown button and
    // the zero width, that makes the three errors counted below.
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_FALSE(in.GetMouseButton(5));
    in.SetScreenSize({0, 100});
    EXPECT_EQ(in.ScreenSize(), glm::ivec2(1080, 1920));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST(InputState, GyroscopeNeedsSupportAndEnabling) {
    InputState in;
    in.InjectGyroRotationRate({0.1f, 0.2f, 0.3f});
    in.SetGyroEnabled(true);
    EXPECT_FALSE(in.GyroEnabled()) << "no gyroscope on this device";
    EXPECT_EQ(in.GyroRotationRate(), glm::vec3(0.0f));

    in.SetSupportsGyroscope(true);
    // The refused request was not remembered, so enabling has to be repeated once support is
    // there. The rate injected earlier was kept and shows now.
    in.SetGyroEnabled(true);
    EXPECT_EQ(in.GyroRotationRate(), glm::vec3(0.1f, 0.2f, 0.3f));
}

TEST(InputState, StaticViewReadsTheCurrentState) {
    // Without a current state the view answers with zero or false.
    EXPECT_EQ(Input::TouchCount(), 0);
    InputState in;
    InputState::SetCurrent(&in);
    in.InjectTouchDown(3, {5, 5});
    in.BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Uninstalled before the local state goes out of scope, or the view would keep a pointer to a
    // dead object.
    InputState::SetCurrent(nullptr);
    EXPECT_FALSE(Input::GetMouseButton(0));
}
