#pragma once
// Whether the application has the input focus: false when it loses it, true when it regains it.

namespace Boot::Signals {

class ApplicationFocusSignal {
  public:
    explicit ApplicationFocusSignal(bool hasFocus) : hasFocus_(hasFocus) {}
    bool hasFocus() const { return hasFocus_; }

  private:
    bool hasFocus_;
};

}  // namespace Boot::Signals
