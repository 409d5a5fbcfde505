#pragma once
// STAND-IN for the sticker collection model: reads no keys yet. Its own work replaces this file.

namespace DataModel {

class StickersDataModel {
  public:
    void Initialize() {}
};

}  // namespace DataModel
