#pragma once
// The player's answer on the consent popup.

namespace Ads::Signals {

class GDPRAcceptSignal {
  public:
    explicit GDPRAcceptSignal(bool accepted) : Accepted(accepted) {}
    const bool Accepted;
};

}  // namespace Ads::Signals
