#pragma once
// The wall clock of a bot run: it moves with the headless backend's virtual time, so the time gates the
// game reads from the wall clock (the rank-reached delay, the rating period) pass as they would for a
// player taking that long, however fast the bot plays.

#include <cmath>
#include <cstdint>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"

namespace Cube {

class VirtualWallClock final : public engine::IClock {
  public:
    explicit VirtualWallClock(const engine::HeadlessBackend& backend)
        : backend(backend), startUnix(system.UnixSeconds()), startVirtual(backend.VirtualTime()) {}

    std::int64_t UnixSeconds() const override {
        return startUnix + static_cast<std::int64_t>(std::floor(backend.VirtualTime() - startVirtual));
    }
    engine::LocalTime ToLocal(std::int64_t unixSeconds) const override { return system.ToLocal(unixSeconds); }
    std::int64_t FromLocal(const engine::LocalTime& local) const override { return system.FromLocal(local); }

  private:
    const engine::HeadlessBackend& backend;
    engine::SystemClock system;
    std::int64_t startUnix;
    double startVirtual;
};

}  // namespace Cube
