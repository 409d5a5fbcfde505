/*
 * Adds the room tutorial over a scene that is already built: it makes the tutorial layer, puts the
 * controller on that layer's canvas object and hands it the room's parts. It reads a filled
 * RoomScene, so the colour panel and the room controller have to be in place before the call.
 */
#include "game/Scenes/RoomTutorialBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/CoreRoom/RoomSceneController.h"
#include "game/CoreRoom/Tutorial/RoomTutorialController.h"
#include "game/Scenes/RoomScene.h"
#include "game/Scenes/TutorialLayer.h"

namespace game {

Room::Tutorial::RoomTutorialController* BuildRoomTutorial(const RoomScene& room) {
    // The room's canvas must exist, as its plane distance is read unchecked.
    const TutorialLayer layer =
        BuildTutorialLayer("TutorialCanvas", room.camera, room.canvas->PlaneDistance());
    auto* tutorial = layer.canvas->GetGameObject()->AddComponent<Room::Tutorial::RoomTutorialController>();
    WireTutorialLayer(*tutorial, layer);
    tutorial->PointsContainer = room.pointsContainer ? room.pointsContainer->GetTransform() : nullptr;
    tutorial->ColorsContainer = room.edit.panel.colorsContainer;
    tutorial->ApplyButton = room.edit.panel.apply ? room.edit.panel.apply->GetTransform() : nullptr;
    tutorial->PointName = RoomTutorialPointName;
    // Without a room controller the tutorial is still built and returned, only not linked.
    if (room.controller) room.controller->RoomTutorialController = tutorial;
    return tutorial;
}

}  // namespace game
