#pragma once
// The core tutorial forbids (or allows again) turning the shape. Kept beside its receivers until the
// tutorial's own signal records exist; move it there then.

namespace Tutorial::Signals {

class TutorialLockRotationSignal {
  public:
    explicit TutorialLockRotationSignal(bool locked) : locked_(locked) {}
    bool locked() const { return locked_; }

  private:
    bool locked_;
};

}  // namespace Tutorial::Signals
