#pragma once
// STAND-IN: the new-sticker and new-duplicate marks per album. The sticker collection's own work replaces
// this file; until then the session holds no marks and reads no keys.

namespace DataModel {

class GameSession {
  public:
    GameSession() = default;
};

}  // namespace DataModel
