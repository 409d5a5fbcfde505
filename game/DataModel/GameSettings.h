#pragma once
// The player's sound and vibration switches. Every set is stored and announced with GameSettingsChanged,
// also when the value does not change.

namespace DataModel {

class GameSettings {
  public:
    GameSettings() = default;
    void Initialize();

    bool Sounds() const { return sounds; }
    void SetSounds(bool value);
    bool Vibra() const { return vibra; }
    void SetVibra(bool value);

    // Readers use the fields directly.
    bool sounds = true;
    bool vibra = true;
};

}  // namespace DataModel
