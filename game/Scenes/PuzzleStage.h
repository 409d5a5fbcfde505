#pragma once
// What the puzzle scene and the level preview share: the camera, the light, the themed background far
// behind the shape, the shape container that turns, the background drag area and the zoom.

namespace engine {
class Camera;
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine
class PinchZoom;
namespace Cube {
class BgRotator;
}

namespace game {

struct PuzzleStage {
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* background = nullptr;
    engine::GameObject* container = nullptr;  // the pieces go under it
    Cube::BgRotator* bgRotator = nullptr;
    PinchZoom* zoom = nullptr;
};

PuzzleStage BuildPuzzleStage(engine::Scene& scene);

}  // namespace game
