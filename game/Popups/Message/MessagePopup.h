#pragma once
// Shows a title and a message until closed.

#include <string>

#include "engine/scene/Object.h"
#include "game/Popups/Popup.h"

namespace engine::ui {
class Text;
}

namespace Cube::Popups::Message {

class MessagePopup final : public Popup {
  public:
    engine::Ref<engine::ui::Text> Title, Message;  // scene data

    void SetMessage(const std::string& title, const std::string& message);
    void OnClosePressed();
};

}  // namespace Cube::Popups::Message
