#pragma once
// The game-flow popups of each scene, each built by its own builder and listed with the scene's manager.
// The puzzle scene: rate-us, the failure and video-offer popups, add-hint, message and consent (the
// developer screen goes in after the heads-up display it hides). The room scene: not-enough-coins and the
// rooms developer screen.

namespace game {

class PopupKit;
struct SceneOverlays;

void BuildGameFlowPopups(const SceneOverlays& overlays, const PopupKit& kit);
void BuildRoomScenePopups(const SceneOverlays& overlays, const PopupKit& kit);

}  // namespace game
