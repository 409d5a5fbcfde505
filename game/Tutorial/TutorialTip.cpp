/*
 * Shows tip pictures by switching on both the picture and the object that holds this component;
 * SetTip hides no other picture, so a caller who wants one alone calls HideTip first.
 */
#include "game/Tutorial/TutorialTip.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Room::Tutorial {

void TutorialTip::Init() {
    HideTip();
}

void TutorialTip::HideTip() {
    for (const auto& tip : tips)
        if (tip) tip->GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(false);
}

void TutorialTip::SetTip(int number) {
    // An empty slot is refused like a number out of range.
    if (number < 0 || static_cast<std::size_t>(number) >= tips.size() || !tips[number]) {
        engine::Log::Warning("TutorialTip: there is no tip " + std::to_string(number) + " of " +
                             std::to_string(tips.size()));
        return;
    }
    GetGameObject()->SetActive(true);
    tips[number]->GetGameObject()->SetActive(true);
}

}  // namespace Room::Tutorial
