#pragma once
// The prepared objects of the puzzle's pieces and shapes:
//   "CubeSample", "CubeSample_1x2", "CubeSample_2x1"        the three piece kinds
//   "FirstLevelContainer", "HintTutorialContainer"           the hand-made shapes of levels 1 and 5
// and the components a shape root and the background drag area carry.

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Cube {
class BgRotator;
}

namespace game {

inline const std::string kCubeSample = "CubeSample";
inline const std::string kCubeSample1x2 = "CubeSample_1x2";
inline const std::string kCubeSample2x1 = "CubeSample_2x1";
inline const std::string kFirstLevelContainer = "FirstLevelContainer";
inline const std::string kHintTutorialContainer = "HintTutorialContainer";

// Registers the five prepared objects in the current registry (again only if missing). The face pictures
// are read from content/sprites/CubeFaces at the first piece made; without them pieces are plain.
void RegisterCubePrefabs();

// CubesContainer and ToysRotator (turning itself) on a shape root, where missing.
void AddShapeRootComponents(engine::GameObject* root);

// A full-screen drag area below everything else that turns the shape under `shapeRoot`.
Cube::BgRotator* CreateBackgroundDragArea(engine::Transform* parent, engine::GameObject* shapeRoot);

}  // namespace game
