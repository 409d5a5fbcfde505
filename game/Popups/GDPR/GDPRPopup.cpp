/*
 * Both link buttons end in one routine that opens the configured policy link and leaves the popup
 * open. Accepting announces the consent on the signal bus and then closes the popup through the
 * manager, so it is the one handler here that ends the popup.
 */
#include "game/Popups/GDPR/GDPRPopup.h"

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "game/Ads/Signals/AdsSignals.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Popups/PopupsManager.h"

namespace Cube::Popups::GDPR {

void GDPRPopup::Awake() {
    SignalBus = Services::SignalBus.get();
    GameMeta = Services::GameMeta.get();
}

void GDPRPopup::OnTermsOfService() {
    OpenPolicy();
}

void GDPRPopup::OnPrivacyPolicy() {
    OpenPolicy();
}

void GDPRPopup::OpenPolicy() {
    // An empty link would open nothing useful.
    if (!GameMeta || GameMeta->PolicyLink.empty()) {
        engine::Log::Warning("GDPRPopup: no policy link is configured");
        return;
    }
    engine::Application::OpenURL(GameMeta->PolicyLink);
}

void GDPRPopup::OnAccept() {
    // There is no handler for a refusal: the signal goes out with true or not at all.
    if (SignalBus) SignalBus->Fire(::Ads::Signals::GDPRAcceptSignal(true));
    if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace Cube::Popups::GDPR
