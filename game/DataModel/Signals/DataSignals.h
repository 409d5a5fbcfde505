#pragma once
// Data changes announced to the rest of the game. All are fired without a record.

namespace DataModel::Signals {

// The sounds or vibration switch was set (also to its old value).
class GameSettingsChanged {};
// The hint count changed.
class HintsUpdatedSignal {};
// The undo count changed.
class UndosUpdatedSignal {};
// One more interstitial was shown.
class AdsShowedUpdateSignal {};

}  // namespace DataModel::Signals
