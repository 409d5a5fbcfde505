#include "game/CoreGame/TopBar/TopBar.h"

#include "engine/core/Time.h"
#include "game/CoreGame/Signals/CubeSignals.h"

namespace Cube {

void TopBar::Setup() {
    stars = 0;
    seconds = 0.0;
}

void TopBar::Awake() {
    subscriptions.Add<Signals::IncrementStarSignal>(&TopBar::AddStar);
}

void TopBar::Update() {
    seconds += engine::Time::DeltaTime();
}

void TopBar::OnDestroy() {
    subscriptions.Clear();
}

void TopBar::AddStar() {
    ++stars;
}

}  // namespace Cube
