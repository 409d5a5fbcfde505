/*
 * Keeps scaled and unscaled frame time, moved on by one Advance per frame; the static functions
 * read whichever TimeState is installed and return fixed values without one.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
TimeState* current = nullptr;
}

void TimeState::Advance(double unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0) unscaledDelta = 0.0;
    unscaledDeltaTime = static_cast<float>(unscaledDelta);
    // At scale 0.5 a 0.1 s frame adds 0.05 to time and 0.1 to unscaledTime; at scale 0 time stands
    // still while unscaledTime goes on.
    deltaTime = static_cast<float>(unscaledDelta * timeScale);
    // The totals add up in double, as float would lose small frame steps after a long run.
    unscaledTime += unscaledDelta;
    time += unscaledDelta * timeScale;
    ++frameCount;
}

void TimeState::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Time scale " + std::to_string(scale) + " refused; it stays " +
                     std::to_string(timeScale));
        return;
    }
    // Takes effect at the next Advance; the current frame's deltaTime keeps the old scale.
    timeScale = scale;
}

TimeState* TimeState::Current() {
    return current;
}
void TimeState::SetCurrent(TimeState* state) {
    current = state;
}

float Time::DeltaTime() {
    return current ? current->DeltaTime() : 0.0f;
}
float Time::UnscaledDeltaTime() {
    return current ? current->UnscaledDeltaTime() : 0.0f;
}
double Time::ScaledTime() {
    return current ? current->ScaledTime() : 0.0;
}
double Time::UnscaledTime() {
    return current ? current->UnscaledTime() : 0.0;
}
double Time::RealtimeSinceStartup() {
    return current ? current->RealtimeSinceStartup() : 0.0;
}
float Time::TimeScale() {
    return current ? current->TimeScale() : 1.0f;
}
std::int64_t Time::FrameCount() {
    return current ? current->FrameCount() : 0;
}

void Time::SetTimeScale(float scale) {
    if (!current) {
        Log::Warning("Time::SetTimeScale without a running engine");
        return;
    }
    current->SetTimeScale(scale);
}

}  // namespace engine
