#pragma once
// STAND-IN for the rating ladder model: reads no keys yet. Its own work replaces this file.

namespace DataModel::Rating {

class RatingDataModel {
  public:
    void Initialize() {}
};

}  // namespace DataModel::Rating
