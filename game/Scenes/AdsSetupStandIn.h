#pragma once
// STAND-IN for the puzzle controller's first frame, until the puzzle objects are part of "GameScene": sets
// the advertising service up the way the controller does, and in the continuation reports the scene as set
// up (the first level's set-up goes there). When the scene holds a GameController it steps aside, so the
// service is set up once. Remove it, and its call in the scene builder, once the controller is in the scene.

#include "engine/scene/Scene.h"

namespace game {

void BuildAdsSetupStandIn(engine::Scene& scene);

}  // namespace game
