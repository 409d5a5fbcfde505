#pragma once
// A number on a badge: the label shows the value, and the badge (this component's object) is shown or
// hidden as a whole.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class Text;
}

namespace Helps {

class CounterContainer final : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> Counter;  // scene data

    void SetCounter(int value);
    void ShowCounter();
    void HideCounter();
};

}  // namespace Helps
