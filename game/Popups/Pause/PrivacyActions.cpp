/*
 * Opens the policy link and reaches the advertising SDK's consent dialog. Nothing is stored here:
 * the current SDK is looked up at each call, so an SDK that starts later is picked up.
 */
#include "game/Popups/Pause/PrivacyActions.h"

#include "engine/core/Log.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/services/Application.h"

namespace Cube::Popups::Pause {

void OpenPolicyLink(const std::string& link) {
    if (link.empty()) {
        engine::Log::Warning("Privacy: no PolicyLink is configured; nothing to open");
        return;
    }
    engine::Application::OpenURL(link);
}

bool InConsentRegion() {
    const engine::sdk::AdsSdk* ads = engine::sdk::AdsSdk::Current();
    // Evaluated left to right, so the configuration is read only from an SDK that exists and has
    // initialized.
    return ads && ads->IsInitialized() &&
           ads->GetSdkConfiguration().ConsentFlowUserGeography == engine::sdk::ConsentGeography::InRegion;
}

void ShowConsentFlow() {
    engine::sdk::AdsSdk* ads = engine::sdk::AdsSdk::Current();
    if (!ads) {
        engine::Log::Warning("Privacy: no advertising SDK; the consent dialog can not open");
        return;
    }
    ads->ShowConsentFlowForExistingUser([](const std::optional<std::string>&) {});
}

}  // namespace Cube::Popups::Pause
