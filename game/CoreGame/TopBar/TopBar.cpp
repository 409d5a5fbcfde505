#include "game/CoreGame/TopBar/TopBar.h"

#include "engine/core/Time.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Signals/CubeSignals.h"

namespace Cube {

void TopBar::Setup() {
    stars = 0;
    seconds = 0.0;
}

void TopBar::Awake() {
    if (Services::SignalBus)
        Services::SignalBus->Subscribe<Signals::IncrementStarSignal>(this, &TopBar::AddStar);
}

void TopBar::Update() {
    seconds += engine::Time::DeltaTime();
}

void TopBar::OnDestroy() {
    if (Services::SignalBus) Services::SignalBus->Unsubscribe<Signals::IncrementStarSignal>(this);
}

void TopBar::AddStar() {
    ++stars;
}

}  // namespace Cube
