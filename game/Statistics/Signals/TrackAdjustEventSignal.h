#pragma once
// An attribution event: the token (6 lowercase letters and digits) the attribution service delivers.

#include <string>
#include <utility>

class TrackAdjustEventSignal {
  public:
    explicit TrackAdjustEventSignal(std::string eventName) : eventName(std::move(eventName)) {}
    const std::string eventName;
};
