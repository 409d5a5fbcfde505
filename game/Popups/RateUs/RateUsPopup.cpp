/*
 * Collects a star rating and reports it. Each show starts with no star chosen; selecting one
 * stores its zero-based index and redraws the row, and rating turns the index into 1 and up,
 * reports it, marks the model as rated and closes. Closing without rating reports 0 and leaves the
 * model alone.
 */
#include "game/Popups/RateUs/RateUsPopup.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"
#include "engine/ui/Image.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Statistics/Signals/StatisticsSignals.h"

namespace Cube::Popups::RateUs {

void RateUsPopup::Awake() {
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
    if (!SignalBus || !GameDataModel) engine::Log::Error("RateUsPopup: the boot services are missing");
}

void RateUsPopup::Show() {
    Popup::Show();
    // Set before LightStars, which reads it: -1 lies below every index, so all stars are drawn
    // unselected.
    SelectedIndex = -1;
    if (Tip) Tip->SetActive(false);
    LightStars();
}

void RateUsPopup::OnStarSelected(const std::string& index) {
    int value = -1;
    const char* end = index.data() + index.size();
    // Parsing stops at the first character that is no digit, so "3x" yields 3 with the end not
    // reached and is refused; an empty string gives an error.
    const auto [at, error] = std::from_chars(index.data(), end, value);
    // The argument comes from scene data: anything but a star's position would report a wrong rating.
    if (error != std::errc() || at != end || value < 0 || value >= StarCount) {
        engine::Log::Warning("RateUsPopup: star index \"" + index + "\" is not 0 to 4; ignored");
        return;
    }
    SelectedIndex = value;
    LightStars();
}

void RateUsPopup::LightStars() {
    // With index 2 selected, stars 0, 1 and 2 are lit and the later ones are not.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (auto* star = Stars[i].Get())
            star->SetSprite(static_cast<int>(i) > SelectedIndex ? UnselectedStar : SelectedStar);
}

void RateUsPopup::OnRatePressed() {
    int rating = 0;
    // Only the highest star also opens the app's store page; index 2, for example, just reports a
    // rating of 3.
    if (SelectedIndex == StarCount - 1) {
        engine::Application::OpenURL("market://details?id=" + engine::Application::Identifier());
        rating = StarCount;
    } else if (SelectedIndex < 0) {
        // Without a choice the tip appears and the popup stays open, with nothing reported.
        if (Tip) Tip->SetActive(true);
        return;
    } else {
        rating = SelectedIndex + 1;
    }
    if (SignalBus) SignalBus->Fire(Statistics::Signals::StatisticsRateUsSignal(rating));
    if (GameDataModel) GameDataModel->DoRate();
    Close();
}

void RateUsPopup::OnClosePressed() {
    if (SignalBus) SignalBus->Fire(Statistics::Signals::StatisticsRateUsSignal(0));
    Close();
}

void RateUsPopup::Close() {
    if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace Cube::Popups::RateUs
