#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace engine {

namespace {
TweenManager* current = nullptr;
}

TweenManager::~TweenManager() {
    if (current == this) current = nullptr;
    // Tweens die with the manager without callbacks; their closures are released here.
    tweens.clear();
}

TweenManager* TweenManager::Current() {
    return current;
}
void TweenManager::SetCurrent(TweenManager* manager) {
    current = manager;
}

void TweenManager::Add(std::shared_ptr<tween_detail::TweenCore> tween) {
    tweens.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (updating) return;  // a callback stepping the manager again would tear the list
    updating = true;
    ++iterating;
    const double scaled = scaledDelta > 0.0f ? scaledDelta : 0.0;
    const double unscaled = unscaledDelta > 0.0f ? unscaledDelta : 0.0;
    // Index loop: callbacks may add tweens (the vector can grow and move its elements, never the tweens).
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        tween_detail::TweenCore* t = tweens[i].get();
        if (t->killed || t->nested || t->paused) continue;
        if (!t->LinksAlive()) {
            t->KillSilently();
            continue;
        }
        const double dt = t->unscaled ? unscaled : scaled;
        if (dt <= 0.0 && t->started) continue;  // standing still (time scale 0 for scaled tweens)
        t->Goto(t->position + dt);
        if (t->completed && !t->killed) t->Kill(false);
    }
    --iterating;
    updating = false;
    Compact();
}

void TweenManager::Compact() {
    // Never while some loop over the list is running further up the stack.
    if (iterating == 0) std::erase_if(tweens, [](const auto& t) { return t->killed || t->nested; });
}

template <class Fn>
int TweenManager::ForMatching(TweenId key, Fn&& fn) {
    if (!key.IsSet()) return 0;
    int n = 0;
    ++iterating;
    // Only tweens that exist now; callbacks may add more while this runs.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        tween_detail::TweenCore* t = tweens[i].get();
        if (t->killed || t->nested || !t->Matches(key)) continue;
        fn(*t);
        ++n;
    }
    --iterating;
    Compact();
    return n;
}

int TweenManager::Kill(TweenId idOrTarget, bool complete) {
    return ForMatching(idOrTarget, [complete](tween_detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::Complete(TweenId idOrTarget) {
    return ForMatching(idOrTarget, [](tween_detail::TweenCore& t) { t.Kill(true); });
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    ++iterating;
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        tween_detail::TweenCore* t = tweens[i].get();
        if (t->killed || t->nested) continue;
        t->Kill(complete);
        ++n;
    }
    --iterating;
    Compact();
    return n;
}

bool TweenManager::IsTweening(TweenId idOrTarget) const {
    return std::any_of(tweens.begin(), tweens.end(), [&](const auto& t) {
        return !t->killed && !t->nested && t->LinksAlive() && t->Matches(idOrTarget);
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) {
        return !t->killed && !t->nested && t->LinksAlive();
    }));
}

}  // namespace engine
