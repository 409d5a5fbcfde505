/*
 * Fills a scene's popup layer by running one builder after another over the same overlays and kit.
 * The puzzle set reads its icon pictures once and lends them to the builders that take them; the
 * room set needs none.
 */
#include "game/Scenes/Popups/GameFlowPopupsBuilder.h"

#include "game/Scenes/Popups/FailurePopupsBuilder.h"
#include "game/Scenes/Popups/PopupIcons.h"
#include "game/Scenes/Popups/RateUsPopupBuilder.h"
#include "game/Scenes/Popups/SmallPopupsBuilder.h"

namespace game {

void BuildGameFlowPopups(const SceneOverlays& overlays, const PopupKit& kit) {
    const PopupIcons icons = PopupIcons::Load();
    BuildRateUsPopup(overlays, kit, icons);
    BuildTimesUpPopup(overlays, kit, icons);
    BuildRevivePopup(overlays, kit, icons);
    BuildLosePopup(overlays, kit, icons);
    BuildWatchVideoPopup(overlays, kit, icons);
    BuildAddHintPopup(overlays, kit, icons);
    BuildMessagePopup(overlays, kit);
    BuildGDPRPopup(overlays, kit);
}

void BuildRoomScenePopups(const SceneOverlays& overlays, const PopupKit& kit) {
    BuildNotEnoughStarPopup(overlays, kit);
    BuildRoomsDeveloperPopup(overlays, kit);
}

}  // namespace game
