#pragma once
// The small popups under the popup layer, each listed with its manager: in the puzzle scene the add-hint
// popup with its coins badge, the message and consent popups and the developer screen; in the room scene
// the not-enough-coins popup and the rooms developer screen.

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui
namespace Cube::Popups {
namespace AddHint {
class AddHintPopup;
}
namespace Message {
class MessagePopup;
}
namespace GDPR {
class GDPRPopup;
}
namespace Developer {
class DeveloperPopup;
}
}  // namespace Cube::Popups
namespace Popups {
class NotEnoughStarPopup;
class RoomsDeveloperPopup;
}  // namespace Popups

namespace game {

class PopupKit;
struct PopupIcons;
struct SceneOverlays;

// All null without the popup layer.
Cube::Popups::AddHint::AddHintPopup* BuildAddHintPopup(const SceneOverlays& overlays, const PopupKit& kit,
                                                       const PopupIcons& icons);
Cube::Popups::Message::MessagePopup* BuildMessagePopup(const SceneOverlays& overlays, const PopupKit& kit);
Cube::Popups::GDPR::GDPRPopup* BuildGDPRPopup(const SceneOverlays& overlays, const PopupKit& kit);
// `topBar` and `hintCombo`: the heads-up display's objects the screen hides; each gets a canvas group.
Cube::Popups::Developer::DeveloperPopup* BuildDeveloperPopup(const SceneOverlays& overlays,
                                                             const PopupKit& kit, engine::GameObject* topBar,
                                                             engine::GameObject* hintCombo);
::Popups::NotEnoughStarPopup* BuildNotEnoughStarPopup(const SceneOverlays& overlays, const PopupKit& kit);
::Popups::RoomsDeveloperPopup* BuildRoomsDeveloperPopup(const SceneOverlays& overlays, const PopupKit& kit);

}  // namespace game
