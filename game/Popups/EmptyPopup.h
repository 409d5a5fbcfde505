#pragma once
// A full-screen dim with a turning spinner, over whatever waits for an outside answer (a video).

#include "engine/scene/Object.h"
#include "game/Popups/Popup.h"

namespace engine {
class Transform;
}

namespace Popups {

class EmptyPopup final : public Cube::Popups::Popup {
  public:
    engine::Ref<engine::Transform> Spinner;  // scene data

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Popups
