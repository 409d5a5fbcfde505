/*
 * Turns requested frame counts or seconds into engine steps of one fixed length. Advance and
 * RunUntil both end up in StepFrames, which runs the hook, steps the engine and then counts the
 * frame.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Engine& target, double framesPerSecond) : engine(target) {
    if (!(framesPerSecond > 0.0) || !std::isfinite(framesPerSecond)) {
        Log::Warning("Headless frame rate must be positive; using 60");
        framesPerSecond = 60.0;
    }
    step = 1.0 / framesPerSecond;
}

void HeadlessBackend::StepFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (beforeFrame) beforeFrame();
        engine.Step(step);
        virtualTime += step;
        ++frames;
    }
}

void HeadlessBackend::Advance(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    carry += seconds;
    // A hair of tolerance so Advance(1.0) at 60 Hz is 60 frames, not 59 and a remainder.
    const double tolerance = step * 1e-6;
    // At 60 Hz, Advance(0.025) is 1.5 steps: one frame runs and half a step is carried, so the
    // same call again runs two.
    const auto whole = static_cast<int>(std::floor((carry + tolerance) / step));
    // The tolerance can round up to a frame slightly longer than the carried time, so the
    // remainder is kept from going negative.
    carry = std::max(0.0, carry - whole * step);
    StepFrames(whole);
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        StepFrame();
    }
    // Checked once more, as the last frame may have met the condition.
    return done();
}

}  // namespace engine
