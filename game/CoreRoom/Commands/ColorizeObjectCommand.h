#pragma once
// Buys a colour: charges the object's full price (also for a recolour) and stores the colour. When the
// coins do not suffice nothing is stored.

#include "game/CoreRoom/Commands/ColorizeObjectSignal.h"
#include "game/Infrastructure/ICommand.h"

namespace Room::Commands {

class ColorizeObjectCommand final : public Infrastructure::ICommand<ColorizeObjectSignal> {
  public:
    void Execute(const ColorizeObjectSignal* signal) override;
};

}  // namespace Room::Commands
