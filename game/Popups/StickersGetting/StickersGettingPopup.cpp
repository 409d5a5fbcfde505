/*
 * Fills a sticker box, grants its contents and drives the box's animator. SetupAwards draws the
 * prize, shows it in the image slots and applies it at once, so a tap on the box only plays the
 * opening. It also sets the count that the tap hands to the animator, and so has to run before the
 * tap. Closing is left to the callback of an interstitial request.
 */
#include "game/Popups/StickersGetting/StickersGettingPopup.h"

#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/fx/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/PopupsManager.h"

namespace Cube::Popups {

namespace {

// An empty path gives a null sprite without asking the loader, and SetSprite passes that null on
// to the image.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& resourcesPath) {
    return resourcesPath.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(resourcesPath);
}

void SetSprite(engine::ui::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (image) image->SetSprite(std::move(sprite));
}

}  // namespace

void StickersGettingPopup::Awake() {
    // The services are kept as raw pointers that this popup does not own. Any of them may be null,
    // so the handlers test before use.
    StickersDataModel = Services::StickersDataModel.get();
    CoreSession = Services::GameDataModel ? Services::GameDataModel->CoreSession.get() : nullptr;
    SignalBus = Services::SignalBus.get();
    if (!StickersDataModel || !SignalBus)
        engine::Log::Error("StickersGettingPopup: the boot services are missing");
}

void StickersGettingPopup::Show() {
    Popup::Show();
    if (Animator) Animator->Play(EmptyState);
}

void StickersGettingPopup::Showed() {
    if (Animator) Animator->SetTrigger(ShowTrigger);
}

void StickersGettingPopup::SetupAwards() {
    // The same number goes to the draw here and to the animator's count parameter on the tap,
    // which keeps the animation in step with the request.
    stickersCount = 1;
    SetSprite(ClosedBox.Get(), LoadSprite(CubeMaterialSettings.ClosedBox1));
    SetSprite(OpenedBox.Get(), LoadSprite(CubeMaterialSettings.OpenedBox1));
    // Without the model the box pictures are already set, but no sticker is drawn and no stamp
    // changes.
    if (!StickersDataModel) return;
    const auto list = StickersDataModel->GetStickersPrize(stickersCount, DataModel::StickerSource::BonusCube);
    // Every stamp goes off first, so one left on by an earlier filling cannot mark a sticker of
    // this one.
    for (const auto& stamp : StickersStampsNew)
        if (stamp) stamp->GetGameObject()->SetActive(false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // More stickers than the box has places: the rest are applied unseen.
        if (i >= Stickers.size()) {
            engine::Log::Error("StickersGettingPopup: " + std::to_string(list.size()) +
                               " stickers drawn for " + std::to_string(Stickers.size()) +
                               " places in the box");
            break;
        }
        SetSprite(Stickers[i].Get(),
                  LoadSprite(engine::Resources::ToResourcesPath(list[i].StickerData.IconPath)));
        // Count is the value from the draw, read before the prize is applied; 0 turns the stamp
        // on. There may be fewer stamps than sticker places, hence the separate bound.
        if (list[i].Count == 0 && i < StickersStampsNew.size() && StickersStampsNew[i])
            StickersStampsNew[i]->GetGameObject()->SetActive(true);
    }
    // Reached after the early break too, and given the whole list, so a shortage of places costs
    // the player nothing.
    StickersDataModel->ApplyStickersPrize(list);
}

void StickersGettingPopup::OnTapToOpenPressed() {
    engine::Log::Info("OnTapToOpenPressed");
    if (!Animator) return;
    // The count is set before the trigger so that it is already in place when the trigger is
    // handled.
    Animator->SetInteger(CountParameter, stickersCount);
    Animator->SetTrigger(OpenTrigger);
}

void StickersGettingPopup::OnHidePressed() {
    if (!SignalBus) return;
    // The callback may run after this popup is destroyed, so it holds a Ref it can test instead of
    // a bare this.
    engine::Ref<StickersGettingPopup> self(this);
    SignalBus->Fire(Ads::ShowInterstitialAdsSignal(
        Ads::InterstitialAdsAction(Ads::InterstitialAdsPlacement::get_sticker, [self] {
            if (self)
                if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(self.Get());
        })));
}

}  // namespace Cube::Popups
