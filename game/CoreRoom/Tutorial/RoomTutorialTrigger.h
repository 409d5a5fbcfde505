#pragma once
// The room scene's tutorial steps, fired as TutorialTriggerSignal<RoomTutorialTrigger> at their points.

#include "game/CoreGame/PuzzleStandIns.h"

namespace Room::Tutorial {

enum class RoomTutorialTrigger {
    RoomStarted = 0,
    ObjectEditPointSelected = 1,
    ColorPanelShowed = 2,
    ColorSelected = 3,
    ObjectColorized = 4,
    PlayCore = 5,
};

using RoomTutorialTriggerSignal = Cube::StandIns::TutorialTriggerSignal<RoomTutorialTrigger>;

}  // namespace Room::Tutorial
