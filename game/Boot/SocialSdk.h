#pragma once
// STAND-IN for the social network SDK the boot starts: initialise with a completion, and report app
// activation. The engine's SDK layer replaces this file.

#include <functional>

class SocialSdk {
  public:
    bool IsInitialized() const { return initialized; }
    void Init(const std::function<void()>& onComplete) {
        initialized = true;
        if (onComplete) onComplete();
    }
    void ActivateApp() { ++activations; }
    int Activations() const { return activations; }

  private:
    bool initialized = false;
    int activations = 0;
};
