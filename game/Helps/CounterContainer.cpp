/*
 * Writes a number into a text label and switches the whole badge object on or off; the two are
 * independent, so setting a value does not show a hidden badge.
 */
#include "game/Helps/CounterContainer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Helps {

void CounterContainer::SetCounter(int value) {
    auto* label = Counter.Get();
    if (!label) {
        engine::Log::Warning("CounterContainer on \"" + GetGameObject()->GetName() +
                             "\" has no Counter label");
        return;
    }
    label->SetText(std::to_string(value));
}

void CounterContainer::ShowCounter() {
    GetGameObject()->SetActive(true);
}

void CounterContainer::HideCounter() {
    GetGameObject()->SetActive(false);
}

}  // namespace Helps
