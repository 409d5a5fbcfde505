#pragma once
// The loading overlay's signals; none carries a payload and each is fired without a record.

namespace Cube::Signals {

// Load the puzzle scene "GameScene".
class ShowCoreSceneSignal {};
// Load the room scene "SceneRooms".
class ShowRoomSceneSignal {};
// A level change begins: cover the scene.
class StartLoadingSignal {};
// The scene (or the level) is set up: uncover it.
class LoadingCompleteSignal {};

}  // namespace Cube::Signals
