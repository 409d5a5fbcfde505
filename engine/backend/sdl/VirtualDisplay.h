#pragma once
// A private X server (Xvfb) for window tests and benchmarks on machines without a screen. Uses the display
// already set when it answers; otherwise starts Xvfb on a free display number and points DISPLAY at it, with
// Mesa's software renderer.

#include <chrono>
#include <memory>
#include <string>

namespace engine::sdl {

class VirtualDisplay {
  public:
    // Null with `reason` filled when no X server answers and Xvfb cannot be started.
    static std::unique_ptr<VirtualDisplay> Ensure(std::string& reason);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Started() const { return pid > 0; }
    const std::string& Name() const { return name; }

  private:
    VirtualDisplay() = default;
    int pid = -1;  // the Xvfb this object started, stopped with it
    std::string name;
};

// Stops a child process and reaps it, bounded: SIGTERM, up to `grace` for it to exit, then SIGKILL. True when
// it went on TERM (or was gone already), false when it had to be killed.
bool StopChild(int pid, std::chrono::milliseconds grace);

}  // namespace engine::sdl
