#pragma once
// STAND-IN for the rooms model: reads no keys yet. The rooms model's own work replaces this file.

namespace DataModel {

class RoomsDataModel {
  public:
    void Initialize() {}
};

}  // namespace DataModel
