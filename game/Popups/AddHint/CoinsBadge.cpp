/*
 * Shows the player's coin balance as text, listening to the data model while the component is
 * enabled and redrawing on its updates.
 */
#include "game/Popups/AddHint/CoinsBadge.h"

#include <string>

#include "game/Boot/Services.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Scenes/PopupKit.h"

namespace Cube::Popups::AddHint {

void CoinsBadge::OnEnable() {
    auto* model = Services::GameDataModel.get();
    if (model && !listening) {
        listening = true;
        engine::Ref<CoinsBadge> self(this);
        model->AddModelUpdated(this, [self] {
            if (self) self->UpdateCoins();
        });
    }
    UpdateCoins();
}

void CoinsBadge::OnDisable() {
    if (auto* model = Services::GameDataModel.get(); model && listening) model->RemoveModelUpdated(this);
    // Clearing the flag keeps add and remove paired: a destroy that follows a disable finds it
    // false and removes nothing twice.
    listening = false;
}

void CoinsBadge::OnDestroy() {
    OnDisable();
}

void CoinsBadge::UpdateCoins() {
    if (auto* model = Services::GameDataModel.get())
        game::SetKitText(Coins.Get(), std::to_string(model->GetCoins()));
}

}  // namespace Cube::Popups::AddHint
