#pragma once
// The frame loop without a window: a fixed-step virtual clock (60 Hz by default) drives Engine::Step. Tests
// and `cubepuzzle --headless` run on it; everything but drawing and sound output is the real engine.

#include <cstdint>
#include <functional>

#include "engine/runtime/Engine.h"

namespace engine {

class HeadlessBackend {
  public:
    explicit HeadlessBackend(Engine& engine, double framesPerSecond = 60.0);

    double FrameDuration() const { return step; }
    // Virtual seconds run so far.
    double VirtualTime() const { return virtualTime; }
    std::int64_t FramesRun() const { return frames; }

    void StepFrame() { StepFrames(1); }
    void StepFrames(std::int64_t count);
    // Runs as many whole frames as fit in `seconds` (a remainder carries over to the next call).
    void Advance(double seconds);
    // Steps until `done` returns true or `maxFrames` have run; returns whether it came true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    // Called before each frame's Engine::Step (the input module injects its queued events here).
    void SetBeforeFrame(std::function<void()> fn) { beforeFrame = std::move(fn); }

  private:
    Engine& engine;
    double step;
    double virtualTime = 0.0;
    double carry = 0.0;
    std::int64_t frames = 0;
    std::function<void()> beforeFrame;
};

}  // namespace engine
