#pragma once
// An empty factory: nothing creates one yet. The boot object makes the one GameDataModel itself.

namespace DataModel {

class GameDataModelFactory {
  public:
    GameDataModelFactory() = default;
};

}  // namespace DataModel
