#pragma once
// The edit point's prepared object "EditObjectPoint": a round button carrying EditObjectPoint, its two
// looks and an animator with the idle and the pulsing state. The room set-up makes one copy per object
// under the points' container and sets its ObjectIndex.

#include <string>

#include "engine/scene/Prefabs.h"

namespace game {

inline const std::string kEditPointPrefab = "EditObjectPoint";
// Side of the point in canvas units.
inline constexpr float kEditPointSize = 110.0f;

// One edit point under `parent` (its EditObjectPoint on the root).
engine::GameObject* BuildEditPoint(engine::Transform* parent);

// The factory of the prepared object, for the room set-up to copy.
engine::PrefabFactory EditPointPrefab();

// Registers kEditPointPrefab in the current registry, if missing.
void RegisterEditPointPrefab();

}  // namespace game
