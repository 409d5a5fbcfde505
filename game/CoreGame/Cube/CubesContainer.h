#pragma once
// The shape root: the pieces of a level are its direct children. It sets or clears the two tap locks on
// all of them at once.

#include "engine/scene/Component.h"

namespace Cube {

class CubesContainer : public engine::Component {
  public:
    // The drag lock (taps ignored while the shape is being turned).
    void LockClick();
    void UnlockClick();
    // The tutorial lock.
    void TutorLockClick();
    void TutorUnlockClick();

    // Pushes every child that has a rigid body; our pieces have none, so this does nothing today.
    void ShuffleToys();
    // Destroys every child at once, last first.
    void Clear();
    int GetCubesCount() const;
};

}  // namespace Cube
