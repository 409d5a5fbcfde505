#pragma once
// The keys that boot stores on a fresh install, by owner in boot order, with the kind each is stored as.
// Every model that writes a default on its first read at boot lists its keys here: the fresh-install test
// takes its expected key set from this table. The sticker keys are per configured album, and the rating
// keys are written only while the ladder is unlocked (as it is for a new player).

#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

class GameMeta;

namespace DataModel {

struct StoredKey {
    std::string Key;
    engine::PrefsKind Kind;
};

struct OwnerKeys {
    const char* Owner;
    std::vector<StoredKey> Keys;
};

std::vector<OwnerKeys> BootStoredKeys(const GameMeta& meta);

}  // namespace DataModel
