#pragma once
// The bonus level's objects in "GameScene": the Figurine where a bonus level's sticker stands inside the
// shape, the album button with its new-sticker badge, the bonus level's caption, the collect overlay with
// its button, and the two small particle bursts of the sticker's flight. The puzzle scene's builder calls
// WireBonusObjects once the controller is made.

namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace Cube {
class GameController;
}

namespace game {

class PopupKit;

// `hudRoot`: the heads-up display's canvas.
void WireBonusObjects(Cube::GameController& controller, engine::Scene& scene, engine::Transform* hudRoot,
                      const PopupKit& kit);

// The names the flight's bursts are registered under.
inline constexpr const char* StickerFlyStartVfxName = "StickerFlyStartVfx";
inline constexpr const char* StickerCenterBounceVfxName = "StickerCenterBounceVfx";

}  // namespace game
