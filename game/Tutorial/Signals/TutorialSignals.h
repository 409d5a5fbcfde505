#pragma once
// The tutorial signals: the trigger record that feeds a tutorial's state machine (one bus type per trigger
// enumeration), and what the core tutorial tells the rest of the puzzle while a lesson runs.

namespace Tutorial::Signals {

template <class TTrigger>
class TutorialTriggerSignal {
  public:
    explicit TutorialTriggerSignal(TTrigger trigger) : Trigger(trigger) {}
    const TTrigger Trigger;
};

// Step 1 is the tap lesson, step 2 the drag lesson.
class TutorialStartedSignal {
  public:
    explicit TutorialStartedSignal(int step) : Step(step) {}
    const int Step;
};

class TutorialEndedSignal {
  public:
    explicit TutorialEndedSignal(int step) : Step(step) {}
    const int Step;
};

// Turning the shape is forbidden (or allowed again).
class TutorialLockRotationSignal {
  public:
    explicit TutorialLockRotationSignal(bool locked) : locked_(locked) {}
    bool locked() const { return locked_; }

  private:
    bool locked_;
};

// The drag lesson's one drag has ended; fired without a record.
class TutorialPartTwoCompleteSignal {};

}  // namespace Tutorial::Signals
