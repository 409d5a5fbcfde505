#pragma once
// The scene data of "SceneRooms": the room camera, the room sprite the room controller draws with its
// material, and on a camera-space canvas the edit points' container, the top bar's place, the Play, Skip,
// Share and Next buttons and the finished room's caption; last the room scene controller wired to them.
// The popups (gift chest, settings, not enough coins) are built by the scene's registration around it.

#include <vector>

#include "engine/scene/Scene.h"
#include "game/CoreRoom/Settings/MaterialSettings.h"
#include "game/Scenes/Rooms/RoomEditUi.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class RectTransform;
}  // namespace engine::ui
namespace Room {
class RoomController;
class RoomSceneController;
}  // namespace Room

namespace game {

class PopupKit;

// The name of the first room's edit point the room tutorial lifts (its object's mask sprite).
inline constexpr const char* RoomTutorialPointName = "sofa";

struct RoomScene {
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* mainBg = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::RectTransform* pointsContainer = nullptr;
    engine::ui::RectTransform* topBar = nullptr;  // the bar's parts go in here
    engine::ui::Button* play = nullptr;
    engine::ui::Button* skip = nullptr;
    engine::ui::Button* share = nullptr;
    engine::ui::Button* next = nullptr;
    Room::RoomController* room = nullptr;
    Room::RoomSceneController* controller = nullptr;
    RoomEditUi edit;  // the colour panel, the top bar's parts, the play button's label
};

RoomScene BuildRoomScene(engine::Scene& scene, const PopupKit& kit,
                         const std::vector<Room::MaterialSettings>& materials);

}  // namespace game
