#pragma once
// The tip pictures of a tutorial layer; a tip shown stays shown until all are hidden.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class Image;
}

namespace Room::Tutorial {

class TutorialTip : public engine::Component {
  public:
    std::vector<engine::Ref<engine::ui::Image>> tips;  // scene data

    void Init();
    void HideTip();
    void SetTip(int number);
};

}  // namespace Room::Tutorial
