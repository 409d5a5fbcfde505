/*
 * Sells the shop's chests and leads a purchase from the press to the end of the reveal. A press
 * checks the lock, then TakeAward draws a sticker and saves it with its price, and
 * ShowAndAnimateSticker plays the reveal from the stored prize. A coin chest lets the coins fly
 * before the reveal, while the free chest waits for the rewarded video before it draws. `locked`
 * holds off further presses and closing until the reveal ends, and `hasPurchase` tells Hid whether
 * to open the album. The free chest's button and its countdown call each other as the cooldown
 * starts and runs out.
 */
#include "game/Popups/Shop/ShopChestPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/Boot/Utils.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Helps/ThrowObjects.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/PopupKit.h"

namespace Cube::Popups::Shop {

namespace {

constexpr const char* Tag = "[ShopChestPopup] ";

std::string Coins(int value) {
    return "$" + std::to_string(value);
}

// Names a kind for the log. The switch has no default, so a compiler can warn about a kind added
// later; the last return covers a value outside the cases.
const char* SourceName(DataModel::StickerSource source) {
    switch (source) {
        case DataModel::StickerSource::BonusCube:
            return "BonusCube";
        case DataModel::StickerSource::FreeVideoChest:
            return "FreeVideoChest";
        case DataModel::StickerSource::BigChest:
            return "BigChest";
        case DataModel::StickerSource::EpicChest:
            return "EpicChest";
    }
    return "Unknown";
}

void SetText(engine::ui::Text* label, const std::string& text) {
    game::SetKitText(label, text);
}

// Switches the whole object that carries the part, not just the component; an unset part is
// skipped.
void SetShown(engine::Component* part, bool shown) {
    if (part) part->GetGameObject()->SetActive(shown);
}

}  // namespace

// Keeps plain pointers the popup does not own. The ads service is not part of the check because it
// serves just the banner here.
void ShopChestPopup::Awake() {
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
    GameMeta = Services::GameMeta.get();
    AdsService = Services::AdsService.get();
    StickersDataModel = Services::StickersDataModel.get();
    if (!SignalBus || !GameDataModel || !GameMeta || !StickersDataModel)
        engine::Log::Error(std::string(Tag) + "the boot services are missing; the chests stay shut");
}

void ShopChestPopup::OnDestroy() {
    // Nothing is owed here: each award was saved with its price at the press, so a shop torn down during
    // the coin flight or the reveal (the game quitting, the scene changing) has given what it took.
    tweenTimer.Kill();
}

void ShopChestPopup::Show() {
    Popup::Show();
    // Forgets the award of an earlier opening; otherwise closing without buying would open the
    // album again.
    hasPurchase = false;
    UpdateCostLabels();
    if (AdsService) AdsService->HideBanner();
    UpdateHintCoinsBar(false);
    if (ItemByAdsItem) ItemByAdsItem->SetActive(true);
    UpdateButtons();
    UpdateFreeChestButton();
}

void ShopChestPopup::Hid() {
    if (hasPurchase) {
        // The album opens over the closing shop and presents the new sticker.
        if (auto* manager = PopupsManager::Instance.Get()) manager->Show<StickersAlbumPopup>();
    } else if (AdsService)
        AdsService->ShowBanner();
    tweenTimer.Kill();
    tweenTimer = {};
}

// The big chest reads entry 0 and the epic chest entry 1; any other kind reads entry 2, which a
// table of two prices does not have, so it gets none.
std::optional<int> ShopChestPopup::PriceOf(StickerSource source) const {
    if (!GameMeta) return std::nullopt;
    const auto& prices = GameMeta->Stickers.chestPrices;
    const std::size_t index = source == StickerSource::BigChest    ? 0
                              : source == StickerSource::EpicChest ? 1
                                                                   : 2;
    // A missing or negative price (refused at load) keeps that chest shut rather than paying out coins.
    if (index >= prices.size() || prices[index] < 0) return std::nullopt;
    return prices[index];
}

void ShopChestPopup::UpdateCostLabels() {
    const auto big = PriceOf(StickerSource::BigChest);
    const auto epic = PriceOf(StickerSource::EpicChest);
    SetText(BigChestLabel.Get(), big ? Coins(*big) : "$-");
    SetText(EpicChestLabel.Get(), epic ? Coins(*epic) : "$-");
}

void ShopChestPopup::UpdateHintCoinsBar(bool) {
    HintCoinsBarValue = GameDataModel ? GameDataModel->GetCoins() : 0;
    SetText(HintCoinsBar.Get(), Coins(HintCoinsBarValue));
}

void ShopChestPopup::UpdateButtons() {
    const int coins = GameDataModel ? GameDataModel->GetCoins() : 0;
    // A chest without a price is never affordable, so its button goes dead beside the "$-" label.
    // The exact sum is enough: 100 coins buy a chest that costs 100.
    const auto affords = [coins](std::optional<int> price) { return price && coins >= *price; };
    if (EpicBuyButton) EpicBuyButton->SetInteractable(affords(PriceOf(StickerSource::EpicChest)));
    if (BigBuyButton) BigBuyButton->SetInteractable(affords(PriceOf(StickerSource::BigChest)));
}

// Unix second at which the free chest is ready again. An opening at 1000 with a cooldown of 300
// gives 1300; a negative cooldown counts as 0.
std::int64_t ShopChestPopup::FreeChestEnd() const {
    if (!GameDataModel) return 0;
    const std::int64_t cooldown = GameMeta ? std::max(GameMeta->FreeChestCooldown, 0) : 0;
    return GameDataModel->GetLastFreeChestOpen() + cooldown;
}

void ShopChestPopup::UpdateFreeChestButton() {
    const std::int64_t now = engine::Clock::UnixSeconds();
    // A last opening ahead of the clock (the clock was set back) would hold the chest for longer than its
    // cooldown; it counts from now instead.
    if (GameDataModel && GameDataModel->GetLastFreeChestOpen() > now) {
        engine::Log::Warning(std::string(Tag) + "the free chest's last opening " +
                             std::to_string(GameDataModel->GetLastFreeChestOpen()) +
                             " lies ahead of the clock " + std::to_string(now) + "; it counts from now");
        GameDataModel->SetLastFreeChestOpen(now);
    }
    // The comparison is strict, so with an end of 1300 the chest still cools down at 1299 and is
    // ready at 1300.
    if (now < FreeChestEnd()) {
        SetShown(FreeChestTitle.Get(), false);
        SetShown(FreeChestCooldown.Get(), true);
        if (VideoBuyButton) VideoBuyButton->SetInteractable(false);
        UpdateTimer();
    } else {
        tweenTimer.Kill();
        tweenTimer = {};
        SetShown(FreeChestTitle.Get(), true);
        SetShown(FreeChestCooldown.Get(), false);
        if (VideoBuyButton) VideoBuyButton->SetInteractable(true);
    }
}

// Shows the time left and arms the next one-second tick. It reads the clock afresh each time
// instead of counting down, so late ticks do not add up to an error. At the end it hands back to
// UpdateFreeChestButton, which swaps the countdown for the title.
void ShopChestPopup::UpdateTimer() {
    const std::int64_t now = engine::Clock::UnixSeconds();
    const std::int64_t end = FreeChestEnd();
    if (FreeChestCooldown)
        FreeChestCooldown->SetText(
            Utils::TimestampToMMSSString(static_cast<float>(std::max<std::int64_t>(end - now, 0))));
    // One tick at a time: a second arming would count twice as fast.
    tweenTimer.Kill();
    if (now < end) {
        engine::Ref<ShopChestPopup> self(this);
        tweenTimer = engine::Tween::DelayedCall(
                         1.0f,
                         [self] {
                             if (!self) return;
                             // Lets go of the tick that is firing now, so the Kill in UpdateTimer
                             // finds an empty handle.
                             self->tweenTimer = {};
                             self->UpdateTimer();
                         },
                         true)
                         .SetLink(this);
    } else {
        tweenTimer = {};
        UpdateFreeChestButton();
    }
}

void ShopChestPopup::OnBigChestPressed() {
    BuyChest(StickerSource::BigChest, BigChestLabel.Get());
}

void ShopChestPopup::OnEpicChestPressed() {
    BuyChest(StickerSource::EpicChest, EpicChestLabel.Get());
}

// Pays first and shows afterwards: the coins and the sticker are saved before the first coin
// flies.
void ShopChestPopup::BuyChest(StickerSource source, engine::ui::Text* flightTarget) {
    if (locked || !GameDataModel) return;
    const auto price = PriceOf(source);
    if (!price) {
        engine::Log::Error(std::string(Tag) + "no price configured for " + SourceName(source));
        return;
    }
    // Read before TakeAward takes the price, as the balance animation needs the old value: 500
    // coins and a price of 200 run the bar from 500 to 300.
    const int before = GameDataModel->GetCoins();
    if (before < *price) return;
    if (!TakeAward(source, [this, price] { GameDataModel->AddCoins(-*price); })) return;
    // Set after TakeAward has succeeded; from here the end of ShowAndAnimateSticker has to release
    // it.
    locked = true;

    Helps::ThrowObjects* flight = CoinTransfer.Get();
    const float duration = flight ? flight->GetThrowDuration() : 0.0f;
    engine::Ref<engine::ui::Text> bar = HintCoinsBar;
    engine::Tween::To<int>([before] { return before; }, [bar](int v) { SetText(bar.Get(), Coins(v)); },
                           before - *price, duration)
        .SetUpdate(true)
        .SetLink(this);

    engine::Ref<ShopChestPopup> self(this);
    // Runs when the coins arrive, or at once when a part of the flight is missing. It sets the bar
    // from the model, starts the reveal and greys out what the new balance no longer buys.
    auto landed = [self, source] {
        if (!self) return;
        self->UpdateHintCoinsBar(false);
        engine::StartRoutine(self.Get(), self->ShowAndAnimateSticker(source));
        self->UpdateButtons();
    };
    if (flight && HintCoinsBar && flightTarget)
        flight->ThrowTo(HintCoinsBar->GetTransform()->Position(), flightTarget->GetTransform()->Position(),
                        landed);
    else
        landed();
}

void ShopChestPopup::OnFreeVideoChestPressed() {
    if (locked) return;
    if (!SignalBus || !GameDataModel) {
        engine::Log::Error(std::string(Tag) + "no signal bus or progress model; the free chest stays shut");
        return;
    }
    // Locked before the video, unlike the coin chests, so that no other chest can be bought while
    // it is requested or running. An empty draw unlocks in TakeAward, a reveal at its end, and the
    // second callback when no reward comes.
    locked = true;
    engine::Ref<ShopChestPopup> self(this);
    SignalBus->Fire(Ads::ShowRewardedAdsSignal(Ads::VideoAds::RewardedAdsAction(
        Ads::RewardedAdsPlacement::add_coins,
        [self] {
            if (!self || !self->GameDataModel) return;
            if (!self->TakeAward(StickerSource::FreeVideoChest,
                                 [self] { self->GameDataModel->FreeChestOpened(); }))
                return;
            // The opening has just been recorded, so this starts the countdown before the reveal
            // plays.
            self->UpdateFreeChestButton();
            engine::StartRoutine(self.Get(), self->ShowAndAnimateSticker(StickerSource::FreeVideoChest));
        },
        [self] {
            if (self) self->locked = false;
        })));
}

void ShopChestPopup::OnClosePressed() {
    // During a flight or reveal `hasPurchase` may not be set yet, and Hid would then bring back
    // the banner instead of the album.
    if (locked) return;
    if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

// `pay` is called before this returns and is not kept, so it may capture the caller's locals.
bool ShopChestPopup::TakeAward(StickerSource source, const std::function<void()>& pay) {
    std::vector<StickerTempData> stickers;
    if (StickersDataModel) stickers = StickersDataModel->GetStickersPrize(1, source);
    if (stickers.empty()) {
        // Nothing to give, so nothing is taken: no coins, no cooldown.
        engine::Log::Warning(std::string(Tag) + "No sticker selected");
        // The free chest comes here already locked; without this the shop could not be used or
        // closed.
        locked = false;
        hasPurchase = true;
        return false;
    }
    {
        // The price and the sticker are saved together, before the flight and the reveal that show them.
        engine::PrefsTransaction award;
        pay();
        StickersDataModel->ApplyStickersPrize(stickers);
    }
    // Moved only after ApplyStickersPrize has read the list; the reveal takes its sticker from
    // here.
    awardPrize = std::move(stickers);
    prizeApplied = true;
    return true;
}

engine::Routine ShopChestPopup::ShowAndAnimateSticker(StickerSource source) {
    if (!awardPrize || awardPrize->empty()) {
        locked = false;
        hasPurchase = true;
        co_return;
    }
    // A copy of its own, which the reveal can go on using across its waits whatever happens to the
    // member.
    const std::vector<StickerTempData> stickers = *awardPrize;
    bool shown3D = false;
    engine::Routine reveal;
    // A sticker without a prefab path goes straight to the 2D reveal, as does one whose 3D reveal
    // could not be set up.
    if (!stickers.front().StickerData.PrefabPath.empty() &&
        TryCreateAndAnimate3DSticker(stickers.front(), source, stickers, reveal)) {
        shown3D = true;
        co_await std::move(reveal);
    } else {
        co_await ShowAndAnimateSticker2D(stickers);
    }
    // Cleared only after the reveal: while it is set, ApplyPrizeOnce knows the prize is in, and
    // clearing it earlier would let a call from the reveal grant the sticker twice.
    awardPrize.reset();

    hasPurchase = true;
    locked = false;
    engine::Log::Info(std::string(Tag) + "Sticker awarded from " + SourceName(source) +
                      " (3D=" + (shown3D ? "True" : "False") + ")");
}

void ShopChestPopup::ApplyPrizeOnce(const std::vector<StickerTempData>& stickers) {
    // Within an award its prize is in already (saved at the press); a reveal run on its own applies what it
    // shows.
    if (awardPrize) {
        // TakeAward sets this flag together with the prize, so calls during a bought chest's
        // reveal stop here.
        if (prizeApplied) return;
        prizeApplied = true;
    }
    if (StickersDataModel) StickersDataModel->ApplyStickersPrize(stickers);
}

}  // namespace Cube::Popups::Shop
