#pragma once
// STAND-IN for the metrics service (it receives the statistics signals and reports nothing). Its own work
// replaces this file.

class AppMetricsService {
  public:
    void Initialize() {}
};
