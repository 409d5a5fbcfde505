/*
 * Counts pointer presses and checks the count once per Update, so recognition comes with the next
 * update and not inside the press itself. The first press of a series sets the start time from
 * which both time limits are measured.
 */
#include "game/Infrastructure/MultiTap.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace Infrastructure {

namespace {

float Now() {
    return static_cast<float>(engine::Time::ScaledTime());
}

}  // namespace

void MultiTap::Awake() {
    if (TapCount < 1)
        engine::Log::Warning("MultiTap on \"" + GetGameObject()->GetName() + "\": TapCount " +
                             std::to_string(TapCount) + " is below 1; it never fires");
}

void MultiTap::OnPointerDown(const engine::PointerEventData&) {
    if (clicked == 0) clicktime = Now();
    ++clicked;
}

void MultiTap::Update() {
    if (!IsMultipleTap()) return;
    engine::Log::Info("Multiple tap!");
    MultipleTapEvents.Invoke();
}

bool MultiTap::IsMultipleTap() {
    // With TapCount 3, presses at 0, 0.2 and 0.4 s match; a third press at 0.7 s is too late, and
    // the count is dropped once 1 s has passed.
    const float elapsed = Now() - clicktime;
    // A count of 0 would match before any tap: without a tap nothing fires.
    if (clicked > 0 && clicked == TapCount && elapsed < clickdelay) {
        clicked = 0;
        clicktime = 0.0f;
        return true;
    }
    if (clicked > TapCount) {
        clicked = 0;
        return false;
    }
    if (elapsed > resetDelay) clicked = 0;
    return false;
}

}  // namespace Infrastructure
