#pragma once
// The tappable point over one colourable object of the room. A tap opens the colour panel for its object;
// during an edit the tapped point is SELECTED and every other one DISABLED, so only one edit runs at a time.
// An uncoloured point pulses while the balance covers the object's price.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"

namespace engine {
class Animator;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
}
namespace DataModel {
class RoomsDataModel;
}

namespace Room {

class EditPointSelectedSignal;

enum class EditPointState { SELECTED = 0, ENABLED = 1, DISABLED = 2 };

inline constexpr const char* IdleEditorPointAnimation = "IdleEditorPointAnimation";
inline constexpr const char* ActiveEditorPointAnimation = "ActiveEditorPointAnimation";

class EditObjectPoint final : public engine::Component {
  public:
    // Scene data.
    std::shared_ptr<engine::Sprite> NormalSprite;
    std::shared_ptr<engine::Sprite> DisabledSprite;
    engine::Ref<engine::ui::Image> SpriteRenderer;
    engine::Ref<engine::Animator> Animator;

    EditPointState state = EditPointState::ENABLED;
    // Set by the room controller right after the copy is made.
    int ObjectIndex = 0;

    void Construct();
    void UpdateState();
    void OnPressed();
    void OnEditPointSelected(const EditPointSelectedSignal* signal);
    void OnCompleteRoomEditing();
    void StopHighlightAnimation();
    void PlayHighlightAnimation();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);

    ::SignalBus* SignalBus = nullptr;
    DataModel::RoomsDataModel* RoomsDataModel = nullptr;
    ::SignalBus::Subscriptions<EditObjectPoint> subscriptions{this};
};

}  // namespace Room
