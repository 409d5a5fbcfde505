#pragma once
// STAND-IN: the colouring signal and its command keep their place in the boot's bindings; the room
// scene's own work replaces this file with the real Execute.

#include "engine/core/Log.h"
#include "game/Infrastructure/ICommand.h"

namespace Room::Commands {

class ColorizeObjectSignal {
  public:
    ColorizeObjectSignal(int objectIndex, int colorIndex)
        : ObjectIndex(objectIndex), ColorIndex(colorIndex) {}
    int ObjectIndex;
    int ColorIndex;
};

class ColorizeObjectCommand final : public Infrastructure::ICommand<ColorizeObjectSignal> {
  public:
    void Execute(const ColorizeObjectSignal*) override {
        engine::Log::Warning("ColorizeObjectCommand is not built yet");
    }
};

}  // namespace Room::Commands
