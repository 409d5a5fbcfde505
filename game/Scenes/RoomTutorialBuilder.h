#pragma once
// The room tutorial's scene data in "SceneRooms": the tutorial layer on the room canvas's plane, wired to
// the edit points, the colour panel's samples and its Apply button, and to the room scene controller.

namespace Room::Tutorial {
class RoomTutorialController;
}

namespace game {

struct RoomScene;

Room::Tutorial::RoomTutorialController* BuildRoomTutorial(const RoomScene& room);

}  // namespace game
