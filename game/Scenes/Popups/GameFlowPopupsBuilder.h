#pragma once
// The puzzle scene's game-flow popups (rate-us, the failure and video-offer popups, add-hint, message,
// consent and the developer screen), each built by its own builder, all listed with the scene's manager.

namespace game {

class PopupKit;
struct SceneOverlays;

void BuildGameFlowPopups(const SceneOverlays& overlays, const PopupKit& kit);

}  // namespace game
