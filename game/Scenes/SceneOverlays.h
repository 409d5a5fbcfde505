#pragma once
// Scene data shared by both scenes: the popup layer (a canvas with the popup root, its divider and the
// PopupsManager), the fade layer, the wait indicator and, above everything, the loading overlay. The scene
// builder calls BuildSceneOverlays after the boot objects; popups are then added under PopupRoot() and
// listed with PopupsManager::AddPopup, before the scene wakes.

#include <glm/vec4.hpp>

#include "engine/scene/Scene.h"

namespace engine {
class Transform;
}
namespace Cube {
class LoadingController;
}
namespace Cube::Popups {
class PopupsManager;
}

namespace game {

// Canvas sorting orders: scene UI below 100, popups over it, the loading overlay over everything.
inline constexpr int FadeLayerSortingOrder = 90;
inline constexpr int PopupSortingOrder = 100;
inline constexpr int PendingLoadingSortingOrder = 200;
inline constexpr int LoadingSortingOrder = 1000;

// The loading overlay is a dark navy; its "Loading..." is near white on it.
inline constexpr glm::vec4 LoadingOverlayColor{0.08f, 0.1f, 0.16f, 1.0f};
inline constexpr glm::vec4 LoadingTextColor{0.96f, 0.97f, 1.0f, 1.0f};

struct SceneOverlays {
    Cube::Popups::PopupsManager* popups = nullptr;
    engine::Transform* popupRoot = nullptr;  // parent of the popups and the divider
    Cube::LoadingController* loading = nullptr;
};

SceneOverlays BuildSceneOverlays(engine::Scene& scene);

}  // namespace game
