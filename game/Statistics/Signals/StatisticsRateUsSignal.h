#pragma once
// A rating given on the rate-us popup: 1 to 5 stars, or 0 when it was closed without rating.

namespace Statistics::Signals {

class StatisticsRateUsSignal {
  public:
    explicit StatisticsRateUsSignal(int onRate) : onRate(onRate) {}
    const int onRate;
};

}  // namespace Statistics::Signals
