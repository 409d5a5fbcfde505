#pragma once
// Frame time. The running Engine owns one TimeState and installs it as current; the static Time API the game
// calls reads that one, so a test can make its own Engine (or TimeState) and see its own clock.
//
// Real time here is the backend's clock: the headless backend's virtual clock, the window backend's measured
// wall time. So RealtimeSinceStartup is deterministic in tests.

#include <cstdint>

namespace engine {

class TimeState {
  public:
    // Starts one frame that lasted `unscaledDelta` seconds (negative or non-finite values count as 0).
    void Advance(double unscaledDelta);

    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    // Scaled time since start, and unscaled time since start, in seconds.
    double ScaledTime() const { return time; }
    double UnscaledTime() const { return unscaledTime; }
    double RealtimeSinceStartup() const { return unscaledTime; }
    float TimeScale() const { return timeScale; }
    // Negative or non-finite scales are refused with a warning.
    void SetTimeScale(float scale);
    std::int64_t FrameCount() const { return frameCount; }

    static TimeState* Current();
    static void SetCurrent(TimeState* state);

  private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
};

// The game's view of the current TimeState. With no engine running every value is 0 (time scale 1).
class Time {
  public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double ScaledTime();  // scaled seconds since start
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
};

}  // namespace engine
