#pragma once
// What the room scene tells the room tutorial, through TutorialTriggerSignal<RoomTutorialTrigger>.

#include "game/Tutorial/Signals/TutorialSignals.h"

namespace Room::Tutorial {

enum class RoomTutorialTrigger {
    RoomStarted = 0,              // the room scene controller, once the room is built
    ObjectEditPointSelected = 1,  // the colour panel opens for a tapped edit point
    ColorPanelShowed = 2,         // the colour panel's slide-in ends
    ColorSelected = 3,            // a colour sample is chosen
    ObjectColorized = 4,          // Apply is pressed
    PlayCore = 5,                 // the room scene's play handler
};

using RoomTutorialTriggerSignal = ::Tutorial::Signals::TutorialTriggerSignal<RoomTutorialTrigger>;

}  // namespace Room::Tutorial
