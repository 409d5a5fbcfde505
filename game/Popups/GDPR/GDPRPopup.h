#pragma once
// Asks for consent, with links to the terms and the privacy policy (both the configured policy link).

#include "game/Popups/Popup.h"

class GameMeta;
class SignalBus;

namespace Cube::Popups::GDPR {

class GDPRPopup final : public Popup {
  public:
    void OnTermsOfService();
    void OnPrivacyPolicy();
    void OnAccept();

  protected:
    void Awake() override;

  private:
    void OpenPolicy();

    ::SignalBus* SignalBus = nullptr;
    const ::GameMeta* GameMeta = nullptr;
};

}  // namespace Cube::Popups::GDPR
