#pragma once

#include <string>
#include <utility>

namespace Sounds::Signals {

// Plays the sound of the table named `Name` ("click", "pick", "add-coins", "bg", ...).
class PlaySoundSignal {
  public:
    explicit PlaySoundSignal(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

}  // namespace Sounds::Signals
