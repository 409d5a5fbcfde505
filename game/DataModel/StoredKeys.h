#pragma once
// The keys that boot stores on a fresh install, by owner in boot order, with the kind each is stored as.
// Every model that writes a default on its first read at boot (the rooms and rating models too, once they
// are there) lists its keys here: the fresh-install test takes its expected key set from this table.

#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace DataModel {

struct StoredKey {
    const char* Key;
    engine::PrefsKind Kind;
};

struct OwnerKeys {
    const char* Owner;
    std::vector<StoredKey> Keys;
};

const std::vector<OwnerKeys>& BootStoredKeys();

}  // namespace DataModel
