#pragma once
// A command bound to one signal type: the boot object makes one per binding and runs Execute inside every
// fire of that signal. Commands read the services they use from Services when they execute.

namespace Infrastructure {

template <class TSignal>
class ICommand {
  public:
    virtual ~ICommand() = default;
    // `signal` is the fired record, or nullptr when the signal was fired without one.
    virtual void Execute(const TSignal* signal) = 0;
};

}  // namespace Infrastructure
