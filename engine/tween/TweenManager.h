#pragma once
// Owns and advances every tween. The running Engine owns one and installs it as Current(); the Tween facade
// creates tweens in the current one. Tweens advance once a frame, in creation order (so when two tweens write
// one value, the newer one's write wins), each on the scaled or the unscaled delta. They run whatever the
// active state of their target, and die silently when a target or linked object is destroyed.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenTypes.h"

namespace engine {

namespace tween_detail {
class TweenCore;
}

class TweenManager {
  public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager* Current();
    static void SetCurrent(TweenManager* manager);

    // One frame. Tweens made during the update start advancing at the next one.
    void Update(float scaledDelta, float unscaledDelta);

    // Kills the top-level tweens whose id or target is `idOrTarget`. Returns how many.
    int Kill(TweenId idOrTarget, bool complete = false);
    int KillAll(bool complete = false);
    // Completes (and so ends) the tweens whose id or target is `idOrTarget`.
    int Complete(TweenId idOrTarget);
    bool IsTweening(TweenId idOrTarget) const;
    // Live top-level tweens and sequences.
    std::size_t ActiveCount() const;

    // For the facade: takes a new tween into the update list.
    void Add(std::shared_ptr<tween_detail::TweenCore> tween);

  private:
    template <class Fn>
    int ForMatching(TweenId key, Fn&& fn);
    void Compact();

    std::vector<std::shared_ptr<tween_detail::TweenCore>> tweens;
    bool updating = false;
    int iterating = 0;
};

// Installs a manager as current for a scope (tests), restoring the previous one after.
class ScopedTweenManager {
  public:
    ScopedTweenManager() : previous(TweenManager::Current()) { TweenManager::SetCurrent(&manager); }
    ~ScopedTweenManager() { TweenManager::SetCurrent(previous); }
    ScopedTweenManager(const ScopedTweenManager&) = delete;
    ScopedTweenManager& operator=(const ScopedTweenManager&) = delete;

    TweenManager& Get() { return manager; }
    TweenManager* operator->() { return &manager; }

  private:
    TweenManager manager;
    TweenManager* previous;
};

}  // namespace engine
