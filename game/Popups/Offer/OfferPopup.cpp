/*
 * Keeps the offer buttons in step with coins and videos for the popups that derive from it.
 * Enabling subscribes to model updates and disabling ends that, so the buttons are redrawn while
 * the popup is active; a subclass calls ShowOfferButtons after the base Show for the first draw
 * and the delayed close button. The subclass supplies the price and the press handlers, which use
 * the shared click, close, earn and give-up steps.
 */
#include "game/Popups/Offer/OfferPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Commands/AddCoinsByAds/AddCoinsByAdsCommand.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/PopupKit.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Cube::Popups {

void OfferPopup::Awake() {
    AdsService = Services::AdsService.get();
    GameDataModel = Services::GameDataModel.get();
    SignalBus = Services::SignalBus.get();
    GameMeta = Services::GameMeta.get();
    if (!GameDataModel || !SignalBus || !GameMeta)
        engine::Log::Error(FullTypeName(typeid(*this)) + ": the boot services are missing");
}

void OfferPopup::OnEnable() {
    // The flag keeps one registration per popup, however often it is enabled.
    if (!GameDataModel || listening) return;
    listening = true;
    engine::Ref<OfferPopup> self(this);
    GameDataModel->AddModelUpdated(this, [self] {
        // The handle is tested because the callback can outlive the popup.
        if (self) self->UpdateButtons();
    });
}

void OfferPopup::OnDisable() {
    // The live model, not the one taken when created: the services may have shut down before the scene.
    if (auto* model = Services::GameDataModel.get(); model && listening) model->RemoveModelUpdated(this);
    listening = false;
}

void OfferPopup::OnDestroy() {
    // After a normal disable the flag is already false, so this second pass removes nothing.
    OnDisable();
}

void OfferPopup::ShowOfferButtons() {
    UpdateButtons();
    engine::Ref<OfferPopup> self(this);
    // No code in this class hides the close button again, so on later shows the call finds it
    // already visible.
    engine::Tween::DelayedCall(
        2.0f,
        [self] {
            if (self) self->ShowCloseButton();
        },
        true)
        .SetLink(this);
}

void OfferPopup::UpdateButtons() {
    const bool video = AdsService && AdsService->HasRewardedVideo();
    if (WatchButton) WatchButton->GetGameObject()->SetActive(video);
    if (GetMoneyButton) GetMoneyButton->GetGameObject()->SetActive(video);
    if (BuyButton) {
        // At a price of 900, 899 coins leave Buy uninteractable and 900 enable it.
        BuyButton->SetInteractable(GameDataModel && GameDataModel->GetCoins() >= Price());
        // Read after Watch was switched above, so the position fits this update: x is -220 beside
        // Watch and 0 alone.
        const bool beside = WatchButton && WatchButton->GetGameObject()->ActiveSelf();
        BuyButton->GetTransform()->SetLocalPosition({beside ? BuyBesideWatchX : 0.0f, BuyY, 0.0f});
    }
    game::SetKitText(BuyButtonPrice.Get(), std::to_string(Price()));
}

void OfferPopup::ShowCloseButton() {
    if (CloseButton) CloseButton->GetGameObject()->SetActive(true);
}

void OfferPopup::Click() {
    if (SignalBus) SignalBus->Fire(::Sounds::Signals::PlaySoundSignal("click"));
}

void OfferPopup::Close() {
    if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

void OfferPopup::GetMoney() {
    if (SignalBus) SignalBus->Fire<::DataModel::Commands::AddCoinsByAds::AddCoinsByAdsSignal>();
    // Only model updates are listened to, not video readiness, so the buttons are refreshed here
    // as well.
    UpdateButtons();
}

}  // namespace Cube::Popups

namespace Cube::Popups {

void OfferPopup::GiveUp() {
    if (!SignalBus) return;
    engine::Ref<OfferPopup> self(this);
    // The restart waits in the advertisement's callback. The callback fetches the bus again and
    // tests the popup handle, since either may be gone by then; the level restarts even if the
    // popup no longer exists.
    SignalBus->Fire(Ads::ShowInterstitialAdsSignal(
        Ads::InterstitialAdsAction(Ads::InterstitialAdsPlacement::restart, [self] {
            if (auto* bus = Services::SignalBus.get()) bus->Fire<Signals::RestartGameSignal>();
            if (self) self->Close();
        })));
}

}  // namespace Cube::Popups
