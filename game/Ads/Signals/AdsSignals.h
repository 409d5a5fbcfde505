#pragma once
// The consent answer and the banner records of the advertising folder.

namespace Ads::Signals {

class GDPRAcceptSignal {
  public:
    explicit GDPRAcceptSignal(bool accepted) : accepted_(accepted) {}
    bool Accepted() const { return accepted_; }

  private:
    bool accepted_;
};

class BannerShowedSignal {};
class BannerHidedSignal {};

}  // namespace Ads::Signals
