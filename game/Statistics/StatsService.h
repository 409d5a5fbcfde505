#pragma once
// An empty statistics service; nothing creates it.

namespace Stats {

class StatsService {
  public:
    void Initialize() {}
};

}  // namespace Stats
