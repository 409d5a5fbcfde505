#include "game/CoreGame/TopBar/HomeButton.h"

#include "engine/scene/GameObject.h"
#include "game/Boot/Services.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"

namespace CoreGame {

void HomeButton::Awake() {
    RoomsDataModel = Services::RoomsDataModel.get();
    GameDataModel = Services::GameDataModel.get();
}

void HomeButton::Start() {
    if (!GameDataModel) return;
    // Runs the handler once at once, then after every change of the coins.
    GameDataModel->AddModelUpdated(this, [this] { OnModelUpdated(); });
    listening = true;
}

void HomeButton::OnEnable() {
    OnModelUpdated();
}

void HomeButton::OnDestroy() {
    // The model may already be gone (the services shut down before the scene): ask the locator again.
    if (listening && GameDataModel && Services::GameDataModel.get() == GameDataModel)
        GameDataModel->RemoveModelUpdated(this);
    listening = false;
}

void HomeButton::OnModelUpdated() {
    if (Badge) Badge->SetActive(RoomsDataModel && RoomsDataModel->HasCoinsToBuild());
}

}  // namespace CoreGame
