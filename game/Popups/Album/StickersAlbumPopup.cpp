/*
 * Shows the sticker album as sliding pages and plays new stickers and duplicates as a timed
 * cascade of paid steps. Show copies the session's marks, picks a page and calls UpdatePage, which
 * fills the slots, queues the animations and, with a coin bank wired, records their payments as
 * owed. When an animation ends, PayCoinStep pays its step, clears its mark and throws coins; the
 * landing winds the cascade down or starts the album reward, after which the video plays. Hide
 * cancels the tweens, pays what is still owed and writes the presented marks back. The opening
 * number separates landings of this opening from those of a closed one.
 */
#include "game/Popups/Album/StickersAlbumPopup.h"

#include <algorithm>
#include <memory>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Ads/AdsService.h"
#include "game/Boot/Services.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Helps/CounterContainer.h"
#include "game/Helps/ThrowObjects.h"
#include "game/Popups/Album/ChestShopLink.h"
#include "game/Popups/Album/StickersAlbumPage.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/PopupKit.h"

namespace Cube::Popups {

namespace {

std::string Coins(int value) {
    return "$" + std::to_string(value);
}

// Scene references may be unset, so a missing object is skipped and callers need no check of their
// own.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Returns null for a path that converts to nothing. The page lookup compares sprite objects, not
// names, so a slot is found only if this load yields the very object the slot's image holds.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& assetPath) {
    const std::string path = engine::Resources::ToResourcesPath(assetPath);
    return path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path);
}

}  // namespace

// Keeps plain pointers to objects that Services holds, so those must outlive the popup. The ads
// service is left out of the error check because it is optional: each use tests it.
void StickersAlbumPopup::Awake() {
    GameMeta = Services::GameMeta.get();
    StickersDataModel = Services::StickersDataModel.get();
    GameDataModel = Services::GameDataModel.get();
    GameSession = GameDataModel ? GameDataModel->GameSession.get() : nullptr;
    AdsService = Services::AdsService.get();
    if (!GameMeta || !StickersDataModel || !GameDataModel || !GameSession)
        engine::Log::Error("StickersAlbumPopup: the boot services are missing; the album shows nothing");
}

void StickersAlbumPopup::OnDestroy() {
    // A handler id of 0 means none was registered, which is the case until a video has first
    // played.
    if (Video && loopPointHandler != 0) Video->RemoveLoopPointReached(loopPointHandler);
}

// --- opening and closing ---------------------------------------------------------------------------

void StickersAlbumPopup::Show() {
    Popup::Show();
    ++opening;
    open = true;
    owedSteps.clear();
    owedRewards.clear();
    presentedStickers.clear();
    presentedDuplicates.clear();
    isPlayCompletionReward = false;
    interactionLockedTween.Kill();
    interactionLockedTween = {};
    SetBlocker(false);
    if (AdsService) AdsService->HideBanner();
    if (AllCoins) AllCoins->GetGameObject()->SetActive(false);
    _activeThrows = 0;
    _allCoinsVisible = false;
    SettleInterruptedRewards();
    UpdateBankDisplay();
    currentPage = 0;
    // Hide writes marks back only if this is set, so an opening without a session never syncs
    // empty copies.
    marksCopied = GameSession != nullptr;
    marksAtShow = {};
    if (GameSession) {
        NewStickers = GameSession->CloneNewStickers();
        NewDuplicates = GameSession->CloneNewDuplicates();
        // A second copy that UpdatePage leaves alone, unlike NewStickers and NewDuplicates, so a
        // stamp can still be drawn after its mark has been presented and cleared.
        marksAtShow = {NewStickers, NewDuplicates};
    }
    FindFirstPage();
    UpdatePage();
}

// Tweens are cancelled before the owed steps are settled, so what the cascade had not reached is
// paid here in one sum. The opening is then marked closed, and coins still flying find nothing
// left to pay when they land.
void StickersAlbumPopup::Hide() {
    CancelPopupTweensAndTransfers();
    // A timer left running would lift the blocker of the next opening's cascade.
    interactionLockedTween.Kill();
    interactionLockedTween = {};
    SetBlocker(false);
    SettleSlide();
    StopVideo();
    {
        engine::PrefsTransaction close;  // the owed coins with the marks of their steps
        SettleOwedPayments();
        isPlayCompletionReward = false;
        SyncSessionStateAndBadge();
    }
    open = false;
    ++opening;  // flights still under way now belong to a closed opening
    Popup::Hide();
}

void StickersAlbumPopup::Hid() {
    if (AdsService) AdsService->ShowBanner();
}

// Stops the tweens that carry the shared album id and puts the bank back to hidden with no flights
// counted. It pays nothing itself: the steps it cuts short stay in owedSteps and owedRewards for
// SettleOwedPayments.
void StickersAlbumPopup::CancelPopupTweensAndTransfers() {
    engine::Tween::Kill(engine::TweenId(&_albumTweenId));
    _hideAllCoinsTween.Kill();
    _hideAllCoinsTween = {};
    _allCoinsScaleTween.Kill();
    _allCoinsScaleTween = {};
    _activeThrows = 0;
    _allCoinsVisible = false;
    if (AllCoins) AllCoins->GetGameObject()->SetActive(false);
}

// Pays what the cascade still owes in one sum. With three unpaid steps and one unpaid reward of 50
// it adds three times CoinsPerSticker plus 50. Both lists are emptied on the way, so a second
// call, as from a coin landing after the close, adds nothing.
void StickersAlbumPopup::SettleOwedPayments() {
    if (!GameDataModel) return;
    engine::PrefsTransaction settle;  // the rewards' paid marks and their coins together
    // The steps' marks are cleared by the close's sync, in the same transaction.
    int coins = static_cast<int>(owedSteps.size()) * CoinsPerSticker;
    owedSteps.clear();
    for (const PendingReward& owed : owedRewards) {
        // A reward whose prize is already marked is dropped, so an album is not paid twice.
        if (!StickersDataModel || StickersDataModel->GetIsPrizeReceived(owed.albumId)) continue;
        StickersDataModel->SetPrizeIsReceives(owed.albumId);
        coins += owed.reward;
    }
    owedRewards.clear();
    if (coins <= 0) return;
    GameDataModel->AddCoins(coins);
    engine::Log::Info("[Album] Closed mid-cascade: " + std::to_string(coins) + " coins settled");
}

// Pays at opening the reward of an album whose stickers are all owned, whose prize is not marked
// as received and which has no sticker still marked new. No cascade step would carry that reward
// any more, because UpdatePage attaches it only to a new sticker.
void StickersAlbumPopup::SettleInterruptedRewards() {
    if (!GameMeta || !StickersDataModel || !GameDataModel || !GameSession || !AllCoins) return;
    for (const DataModel::StickersAlbumData& album : GameMeta->Stickers.Albums) {
        // An album without stickers would count as complete, since the loop below would find
        // nothing missing, so it is skipped.
        if (album.Stickers.empty() || StickersDataModel->GetIsPrizeReceived(album.ID)) continue;
        const int total = static_cast<int>(album.Stickers.size());
        bool complete = true, marked = false;
        for (int s = 0; s < total; ++s) {
            complete = complete && OwnedCount(album.ID, s) >= 1;
            marked = marked || GameSession->IsNewSticker(album.ID, s);
        }
        // Still marked, the completing sticker's step pays the reward in the cascade.
        if (!complete || marked) continue;
        engine::PrefsTransaction paid;
        StickersDataModel->SetPrizeIsReceives(album.ID);
        GameDataModel->AddCoins(album.Reward);
        engine::Log::Info("[Album] The reward of album " + album.ID +
                          " left unpaid by an interrupted cascade: " + std::to_string(album.Reward) +
                          " coins paid");
    }
}

// A slot is stamped if the sticker is marked now or was marked when the album opened. The second
// test keeps the stamp when the player pages away and back after the step was paid. An index
// outside the copied list counts as unmarked.
bool StickersAlbumPopup::IsStamped(const std::string& albumId, int index) const {
    if (GameSession && GameSession->IsNewSticker(albumId, index)) return true;
    const auto it = marksAtShow.stickers.find(albumId);
    return it != marksAtShow.stickers.end() && index >= 0 &&
           static_cast<std::size_t>(index) < it->second.size() && it->second[static_cast<std::size_t>(index)];
}

// Clears one paid step's mark in the session and also takes it out of the presented record.
// Without the second part the sync at close would clear it again and could swallow a fresh mark
// set on the same sticker in the meantime.
void StickersAlbumPopup::ClearPresentedMark(const StepMark& mark) {
    if (!GameSession) return;
    const auto i = static_cast<std::size_t>(std::max(mark.sticker, 0));
    if (mark.duplicate) {
        GameSession->TakeNewDuplicate(mark.albumId, mark.sticker);
        auto it = presentedDuplicates.find(mark.albumId);
        if (it != presentedDuplicates.end() && i < it->second.size() && it->second[i] > 0) --it->second[i];
    } else {
        GameSession->ClearNewSticker(mark.albumId, mark.sticker);
        auto it = presentedStickers.find(mark.albumId);
        if (it != presentedStickers.end() && i < it->second.size()) it->second[i] = false;
    }
}

// Writes back the marks that were presented but not already cleared by a payment. It starts from
// the session's present state, not from the copies taken by Show. A live duplicate count of 3 with
// 2 presented becomes 1, and the result never drops below zero.
void StickersAlbumPopup::SyncSessionStateAndBadge() {
    if (!GameSession || !marksCopied) return;
    // Only what this opening presented is cleared: a mark set while the album was open stays.
    DataModel::GameSession::NewStickersMarks stickers = GameSession->CloneNewStickers();
    for (const auto& [id, shown] : presentedStickers) {
        auto live = stickers.find(id);
        if (live == stickers.end()) continue;
        // The two lists may differ in length, so only the positions they share are touched.
        for (std::size_t i = 0; i < shown.size() && i < live->second.size(); ++i)
            if (shown[i]) live->second[i] = false;
    }
    DataModel::GameSession::NewDuplicatesMarks duplicates = GameSession->CloneNewDuplicates();
    for (const auto& [id, shown] : presentedDuplicates) {
        auto live = duplicates.find(id);
        if (live == duplicates.end()) continue;
        for (std::size_t i = 0; i < shown.size() && i < live->second.size(); ++i)
            live->second[i] = std::max(0, live->second[i] - shown[i]);
    }
    engine::PrefsTransaction sync;  // both kinds of marks as one
    GameSession->SyncNewStickers(std::move(stickers));
    GameSession->SyncNewDuplicates(std::move(duplicates));
    presentedStickers.clear();
    presentedDuplicates.clear();
    // A second close without a new Show in between then syncs nothing.
    marksCopied = false;
}

// --- buttons ---------------------------------------------------------------------------------------

void StickersAlbumPopup::OnHidePressed() {
    if (auto* popups = PopupsManager::Instance.Get()) popups->Hide(this);
}

// The index stops at the last album: with five albums, index 4 stays because 4 + 1 is not below 5.
void StickersAlbumPopup::OnNextPagePressed() {
    if (currentPage + 1 >= AlbumCount()) return;
    ++currentPage;
    UpdatePage();
}

void StickersAlbumPopup::OnPrevPagePressed() {
    if (currentPage <= 0) return;
    --currentPage;
    UpdatePage();
}

void StickersAlbumPopup::OnShowChestPressed() {
    PopupsManager* popups = PopupsManager::Instance.Get();
    if (!popups) return;
    popups->Hide(this);
    OpenChestShop(*popups);
}

void StickersAlbumPopup::OnPlayVideoClicked() {
    PlayCurrentPageVideo();
}

// --- pages ---------------------------------------------------------------------------------------

const DataModel::StickersAlbumData* StickersAlbumPopup::Album(int pageIndex) const {
    if (!GameMeta || pageIndex < 0 || pageIndex >= AlbumCount()) return nullptr;
    return &GameMeta->Stickers.Albums[static_cast<std::size_t>(pageIndex)];
}

int StickersAlbumPopup::AlbumCount() const {
    return GameMeta ? static_cast<int>(GameMeta->Stickers.Albums.size()) : 0;
}

// A sticker beyond the end of the stored list counts as owned zero times, so a list shorter than
// the album's sticker list needs no special handling.
int StickersAlbumPopup::OwnedCount(const std::string& albumId, int index) const {
    if (!StickersDataModel || index < 0) return 0;
    const std::vector<int>& owned = StickersDataModel->GetAlbum(albumId);
    return static_cast<std::size_t>(index) < owned.size() ? owned[static_cast<std::size_t>(index)] : 0;
}

void StickersAlbumPopup::UpdateBankDisplay() {
    if (BankCountText && GameDataModel)
        game::SetKitText(BankCountText.Get(), Coins(GameDataModel->GetCoins()));
}

// Picks the first album with unread marks, otherwise the first with an owned sticker. If neither
// exists, currentPage keeps the 0 that Show gave it.
void StickersAlbumPopup::FindFirstPage() {
    for (int i = 0; i < AlbumCount(); ++i)
        if (GetPageUnreadCount(i) >= 1) {
            currentPage = i;
            return;
        }
    for (int i = 0; i < AlbumCount(); ++i) {
        const DataModel::StickersAlbumData& album = *Album(i);
        for (std::size_t s = 0; s < album.Stickers.size(); ++s)
            if (OwnedCount(album.ID, static_cast<int>(s)) >= 1) {
                currentPage = i;
                return;
            }
    }
}

// Adds the set sticker marks and the positive duplicate counts. Two marked stickers and duplicate
// counts of 0 and 3 give 5. It reads the copies, which UpdatePage clears once a page is presented,
// so a visited page then counts as 0.
int StickersAlbumPopup::GetPageUnreadCount(int pageIndex) const {
    const DataModel::StickersAlbumData* album = Album(pageIndex);
    if (!album) return 0;
    int unread = 0;
    if (auto marks = NewStickers.find(album->ID); marks != NewStickers.end())
        unread += static_cast<int>(std::count(marks->second.begin(), marks->second.end(), true));
    if (auto counts = NewDuplicates.find(album->ID); counts != NewDuplicates.end())
        for (int count : counts->second) unread += std::max(count, 0);
    return unread;
}

// Returns the cached page while its object still exists and loads it again if it was destroyed.
// Null means the album is unknown or its prefab gave no page component; an object without that
// component is destroyed and nothing is cached, so a later visit tries again.
StickersAlbumPage* StickersAlbumPopup::GetOrLoadPage(int pageIndex) {
    if (auto cached = _loadedPages.find(pageIndex); cached != _loadedPages.end() && cached->second)
        return cached->second.Get();
    const DataModel::StickersAlbumData* album = Album(pageIndex);
    if (!album) return nullptr;
    const std::string path = engine::Resources::ToResourcesPath(album->PagePrefabPath);
    engine::GameObject* object = nullptr;
    if (PageContainer && !path.empty() && engine::Prefabs::Has(path))
        if (const engine::PrefabFactory* factory = engine::Prefabs::Find(path))
            object = engine::Prefabs::Instantiate(*factory, PageContainer.Get());
    StickersAlbumPage* page = object ? object->GetComponent<StickersAlbumPage>() : nullptr;
    if (!page) {
        engine::Log::Error("Failed to load page prefab for album " + album->ID + " at path: " + path);
        if (object) engine::Object::Destroy(object);
        return nullptr;
    }
    // A new page starts hidden, and UpdatePage activates it after the slide has put it at its
    // starting position.
    object->SetActive(false);
    // Both maps are filled together, so whenever GetOrLoadPage returns a page, LoadedPageObject
    // finds its object.
    _loadedPageObjects[pageIndex] = object;
    _loadedPages[pageIndex] = page;
    return page;
}

engine::GameObject* StickersAlbumPopup::LoadedPageObject(int pageIndex) const {
    auto found = _loadedPageObjects.find(pageIndex);
    return found == _loadedPageObjects.end() ? nullptr : found->second.Get();
}

// Maps a sticker's star number to an index into the star sprite paths: 5 gives 2, 3 gives 1 and
// any other number gives 0.
int StickersAlbumPopup::GetStarSpriteIndex(int stars) {
    if (stars == 5) return 2;
    if (stars == 3) return 1;
    return 0;
}

// True when no appearance is due. A sticker without an entry in the copies counts as shown, so
// missing data leads to a still picture and not to a paid animation.
bool StickersAlbumPopup::IsStickerShowed(const std::string& albumID, int index) const {
    auto marks = NewStickers.find(albumID);
    if (marks == NewStickers.end() || index < 0 || static_cast<std::size_t>(index) >= marks->second.size())
        return true;
    return !marks->second[static_cast<std::size_t>(index)];
}

int StickersAlbumPopup::GetDuplicateCount(const std::string& albumID, int index) const {
    auto counts = NewDuplicates.find(albumID);
    if (counts == NewDuplicates.end() || index < 0 ||
        static_cast<std::size_t>(index) >= counts->second.size())
        return 0;
    return std::max(counts->second[static_cast<std::size_t>(index)], 0);
}

void StickersAlbumPopup::SetBlocker(bool shown) {
    SetShown(InteractionBlocker, shown);
}

void StickersAlbumPopup::SetRewardShown(bool shown) {
    if (RewardTMP) RewardTMP->GetGameObject()->SetActive(shown);
    if (CompleteRewardText) CompleteRewardText->GetGameObject()->SetActive(shown);
}

// Brings a running slide to its end state at once: the leaving page is hidden and the visible one
// centred. It must run before _currentVisiblePage changes, because that index tells which page to
// keep.
void StickersAlbumPopup::SettleSlide() {
    slideOut.Kill();
    slideIn.Kill();
    slideOut = {};
    slideIn = {};
    if (slidingOutPage >= 0 && slidingOutPage != _currentVisiblePage)
        if (engine::GameObject* leaving = LoadedPageObject(slidingOutPage)) leaving->SetActive(false);
    slidingOutPage = -1;
    if (engine::GameObject* shown = LoadedPageObject(_currentVisiblePage))
        shown->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Moves the new page in from the side it lies on. Going from page 1 to page 2 gives side 1, so
// page 2 starts at +SlideDistance while page 1 leaves towards -SlideDistance; going back swaps the
// signs. If the old page has no object, the new one is simply centred.
void StickersAlbumPopup::SlidePages(int fromPage, int toPage) {
    // A slide still running ends first, so its late end can never hide the page now on screen.
    SettleSlide();
    engine::GameObject* from = LoadedPageObject(fromPage);
    engine::GameObject* to = LoadedPageObject(toPage);
    if (!to) return;
    const float side = toPage > fromPage ? 1.0f : -1.0f;
    to->GetTransform()->SetLocalPosition({side * SlideDistance, 0.0f, 0.0f});
    if (!from) {
        to->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        return;
    }
    slidingOutPage = fromPage;
    slideOut = engine::Tween::LocalMove(engine::Ref<engine::Transform>(from->GetTransform()),
                                        {-side * SlideDistance, 0.0f, 0.0f}, SlideDuration)
                   .SetUpdate(true);
    slideIn = engine::Tween::LocalMove(engine::Ref<engine::Transform>(to->GetTransform()), {0.0f, 0.0f, 0.0f},
                                       SlideDuration)
                  .SetUpdate(true)
                  .SetLink(this)
                  .OnComplete([self = engine::Ref<StickersAlbumPopup>(this)] {
                      if (!self) return;
                      // The page that left is hidden only if it has not become the visible page
                      // again.
                      if (self->slidingOutPage >= 0 && self->slidingOutPage != self->_currentVisiblePage)
                          if (engine::GameObject* leaving = self->LoadedPageObject(self->slidingOutPage))
                              leaving->SetActive(false);
                      self->slidingOutPage = -1;
                  });
}

// Draws the current page and queues its cascade. The slots are emptied first, then matched to
// stickers, then filled; new stickers take the first steps and duplicates the following ones. The
// copied marks are cleared last because the steps above are chosen from them.
void StickersAlbumPopup::UpdatePage() {
    SetShown(PlayVideoButton, false);
    if (!GameSession || !StickersDataModel) return;
    const DataModel::StickersAlbumData* album = Album(currentPage);
    StickersAlbumPage* page = album ? GetOrLoadPage(currentPage) : nullptr;
    // The page on screen stays; the index keeps the failed page, so the next press can go past it.
    if (!page) return;
    engine::GameObject* pageObject = LoadedPageObject(currentPage);
    // A negative index means no page is on screen yet, so the first page appears without a slide.
    if (currentPage != _currentVisiblePage && _currentVisiblePage >= 0)
        SlidePages(_currentVisiblePage, currentPage);
    else
        SettleSlide();
    pageObject->SetActive(true);
    _currentVisiblePage = currentPage;
    if (PrevButton) PrevButton->SetInteractable(currentPage > 0);
    if (NextButton) NextButton->SetInteractable(currentPage < AlbumCount() - 1);
    if (RewardTMP) game::SetKitText(RewardTMP.Get(), Coins(album->Reward));
    SetRewardShown(true);

    // Every slot starts empty.
    for (std::size_t i = 0; i < page->Items.size(); ++i) {
        // The page's four slot lists are filled together by FindSlots, so one index fits all of
        // them.
        if (page->Items[i]) page->Items[i]->SetEnabled(false);
        if (page->ItemsNewStamps[i]) page->ItemsNewStamps[i]->GetGameObject()->SetActive(false);
        SetShown(page->ItemsStars[i], true);
    }

    // Each sticker's slot, found by its icon; its star mark on the slot's star image.
    const int total = static_cast<int>(album->Stickers.size());
    std::vector<int> slots(static_cast<std::size_t>(total), -1);
    for (int s = 0; s < total; ++s) {
        const DataModel::StickerData& sticker = album->Stickers[static_cast<std::size_t>(s)];
        const int slot = page->FindItemIndexBySprite(LoadSprite(sticker.IconPath));
        slots[static_cast<std::size_t>(s)] = slot;
        // A sticker whose icon matches no slot keeps -1 and is neither drawn nor animated.
        if (slot < 0) continue;
        engine::ui::Image* star = page->ItemsStarImages[static_cast<std::size_t>(slot)].Get();
        if (!star) continue;
        const auto index = static_cast<std::size_t>(GetStarSpriteIndex(sticker.Stars));
        if (index >= GameMeta->Stickers.starsSpritePath.size()) continue;
        if (auto sprite = LoadSprite(GameMeta->Stickers.starsSpritePath[index])) {
            star->SetSprite(std::move(sprite));
            star->SetNativeSize();
        }
    }

    // Completion: the last new sticker not yet presented carries the album reward.
    int owned = 0, unread = 0;
    for (int s = 0; s < total; ++s) {
        if (OwnedCount(album->ID, s) < 1) continue;
        ++owned;
        // Counts only marks that are set in both the session and the copies. Once the page has
        // been presented the copies are clear, so unread is 0 and a return to the page does not
        // queue the reward again.
        if (GameSession->IsNewSticker(album->ID, s) && !IsStickerShowed(album->ID, s)) ++unread;
    }
    const bool complete = total > 0 && owned == total;
    const bool received = StickersDataModel->GetIsPrizeReceived(album->ID);
    // With 9 of 9 stickers owned, 2 of them unread and the prize not received, the second new
    // sticker presented carries the reward, because presented then equals unread.
    const bool rewardPending = complete && unread >= 1 && !received;
    if (complete && received) {
        SetRewardShown(false);
        SetShown(PlayVideoButton, true);
    }

    int step = 0, presented = 0;
    std::vector<bool> enabled(static_cast<std::size_t>(total), false);
    for (int s = 0; s < total; ++s) {
        const int slot = slots[static_cast<std::size_t>(s)];
        if (OwnedCount(album->ID, s) < 1 || slot < 0) continue;
        const auto i = static_cast<std::size_t>(slot);
        engine::ui::Image* item = page->Items[i].Get();
        if (!item) continue;
        enabled[static_cast<std::size_t>(s)] = true;
        item->SetEnabled(true);
        // A tween left on the slot from an earlier visit is stopped before the scale is reset, or
        // it would go on changing the scale.
        engine::Tween::Kill(engine::TweenId(item->GetTransform()));
        item->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        SetShown(page->ItemsStars[i], false);
        // The stamp and the animation are decided separately: a sticker seen earlier in this
        // opening keeps its stamp but is not played or paid again.
        const bool isNew = IsStamped(album->ID, s);
        if (page->ItemsNewStamps[i]) page->ItemsNewStamps[i]->GetGameObject()->SetActive(isNew);
        if (isNew && !IsStickerShowed(album->ID, s)) {
            ++presented;
            // The animation methods take the step's mark from this member, so it must be set right
            // before each call. Otherwise the payment would clear the mark of the previous step.
            nextStepMark = {album->ID, s, false};
            PlayStickerAppearAnimation(item, step++, rewardPending && presented == unread, album->ID,
                                       album->Reward);
        }
    }
    for (int s = 0; s < total; ++s) {
        // Passing this test means the sticker has a valid slot with an image, so the lookup below
        // needs no checks.
        if (!enabled[static_cast<std::size_t>(s)]) continue;
        engine::ui::Image* item =
            page->Items[static_cast<std::size_t>(slots[static_cast<std::size_t>(s)])].Get();
        // Each duplicate gets a step of its own. After two new stickers on steps 0 and 1, a
        // sticker with two duplicates takes steps 2 and 3, and step ends at 4.
        for (int d = GetDuplicateCount(album->ID, s); d > 0; --d) {
            nextStepMark = {album->ID, s, true};
            PlayDuplicateBlipAnimation(item, step++);
        }
    }

    if (step > 0) {
        // The blocker stays up until one cascade interval after the last step has started. With
        // three steps these start at 0, 1 and 2 intervals after the common delay, and the timer
        // fires at 3. An album reward replaces this timer with its own end.
        SetBlocker(true);
        interactionLockedTween.Kill();
        interactionLockedTween =
            engine::Tween::DelayedCall(
                CommonDelayAppearAnimation + DelayCascadeAppearAnimation * static_cast<float>(step),
                [self = engine::Ref<StickersAlbumPopup>(this)] {
                    if (!self) return;
                    self->SetBlocker(false);
                    self->interactionLockedTween = {};
                },
                true)
                .SetLink(this);
    }

    // The page's marks are presented: cleared in the copies, remembered for the close.
    if (auto marks = NewStickers.find(album->ID); marks != NewStickers.end()) {
        // Every mark of the page is remembered, including those of stickers without a slot, so
        // these are cleared at the close too.
        std::vector<bool>& shown = presentedStickers[album->ID];
        shown.resize(std::max(shown.size(), marks->second.size()), false);
        for (std::size_t i = 0; i < marks->second.size(); ++i)
            if (marks->second[i]) shown[i] = true;
        std::fill(marks->second.begin(), marks->second.end(), false);
    }
    if (auto counts = NewDuplicates.find(album->ID); counts != NewDuplicates.end()) {
        std::vector<int>& shown = presentedDuplicates[album->ID];
        shown.resize(std::max(shown.size(), counts->second.size()), 0);
        // Counts are added up, but the copies are zeroed right after, so a second visit adds 0.
        for (std::size_t i = 0; i < counts->second.size(); ++i) shown[i] += std::max(counts->second[i], 0);
        std::fill(counts->second.begin(), counts->second.end(), 0);
    }
    UpdateCounter();
}

// Sums unread marks on either side of the current page. At index 2 with page counts 1, 0, 0, 2, 1
// the previous button shows 1 and the next button 3; a sum of zero hides its counter.
void StickersAlbumPopup::UpdateCounter() {
    int before = 0, after = 0;
    for (int i = 0; i < AlbumCount(); ++i) {
        if (i < currentPage) before += GetPageUnreadCount(i);
        if (i > currentPage) after += GetPageUnreadCount(i);
    }
    if (CountOfNewStickers) {
        if (after != 0) {
            CountOfNewStickers->ShowCounter();
            CountOfNewStickers->SetCounter(after);
        } else {
            CountOfNewStickers->HideCounter();
        }
    }
    if (CountOfNewStickersPrev) {
        if (before != 0) {
            CountOfNewStickersPrev->ShowCounter();
            CountOfNewStickersPrev->SetCounter(before);
        } else {
            CountOfNewStickersPrev->HideCounter();
        }
    }
}

// --- the cascade ---------------------------------------------------------------------------------

float StickersAlbumPopup::StepStart(int step) const {
    return CommonDelayAppearAnimation + DelayCascadeAppearAnimation * static_cast<float>(step);
}

// A flight remembers the opening number it started in. Both Show and Hide raise the number, so a
// coin thrown in opening 3 no longer matches once the popup closes and the number is 4.
bool StickersAlbumPopup::IsCurrentOpening(int which) const {
    return open && which == opening;
}

// Gives the sum SettleOwedPayments would pay at this moment, without paying or marking anything.
int StickersAlbumPopup::OwedCoins() const {
    int coins = static_cast<int>(owedSteps.size()) * CoinsPerSticker;
    for (const PendingReward& owed : owedRewards)
        if (StickersDataModel && !StickersDataModel->GetIsPrizeReceived(owed.albumId)) coins += owed.reward;
    return coins;
}

// Queues the growth of a new sticker and the payment that follows it. The payment is recorded as
// owed now, not when the animation ends, so a close in between can still settle it.
void StickersAlbumPopup::PlayStickerAppearAnimation(engine::ui::Image* item, int index,
                                                    bool isAlbumCompletingSticker, const std::string& albumID,
                                                    int albumReward) {
    const int paymentId = nextPaymentId++;
    // Nothing is recorded without a coin bank, since PayCoinStep pays nothing in that case.
    if (AllCoins) {
        owedSteps.emplace(paymentId, nextStepMark);
        if (isAlbumCompletingSticker && !albumID.empty()) owedRewards.push_back({albumID, albumReward});
    }
    const engine::Ref<engine::Transform> t(item->GetTransform());
    // The sticker stays invisible at scale zero through its delay, until its own step starts.
    t->SetLocalScale(glm::vec3(0.0f));
    auto appear = engine::Tween::Scale(t, 1.0f, AppearDuration)
                      .SetUpdate(true)
                      .SetId(engine::TweenId(&_albumTweenId))
                      .SetDelay(StepStart(index))
                      .SetLink(this);
    if (!AppearAnimationCurve.Empty()) appear.SetEase(AppearAnimationCurve);
    appear.OnComplete([self = engine::Ref<StickersAlbumPopup>(this),
                       image = engine::Ref<engine::ui::Image>(item), paymentId, isAlbumCompletingSticker,
                       albumID, albumReward] {
        if (!self || !image) return;
        StickersAlbumPopup* popup = self.Get();
        popup->PayCoinStep(paymentId, image.Get(), [self, isAlbumCompletingSticker, albumID, albumReward] {
            // PayCoinStep runs this callback only after checking that the popup exists and the
            // opening is the same, so the reference is used without another test.
            StickersAlbumPopup* p = self.Get();
            // This flight is taken off the count before the reward starts, and
            // PlayAlbumCompletionReward adds its own flight.
            --p->_activeThrows;
            if (isAlbumCompletingSticker && !albumID.empty()) {
                p->isPlayCompletionReward = true;
                p->PlayAlbumCompletionReward(albumID, albumReward);
                return;
            }
            // Only the landing that empties the count starts the delayed hiding of the bank.
            if (p->_activeThrows > 0) return;
            p->_activeThrows = 0;
            p->_hideAllCoinsTween = engine::Tween::DelayedCall(
                                        p->AllCoinsHideDelay,
                                        [self] {
                                            if (!self) return;
                                            self->HideAllCoinsAnimated();
                                            self->_hideAllCoinsTween = {};
                                        },
                                        true)
                                        .SetId(engine::TweenId(&p->_albumTweenId))
                                        .SetLink(p);
        });
    });
}

// Queues a short punch of the sticker for one duplicate and pays the step when the punch ends. As
// with a new sticker, the step is owed from the moment it is queued.
void StickersAlbumPopup::PlayDuplicateBlipAnimation(engine::ui::Image* item, int index) {
    const int paymentId = nextPaymentId++;
    if (AllCoins) owedSteps.emplace(paymentId, nextStepMark);
    engine::Tween::DelayedCall(
        StepStart(index),
        [self = engine::Ref<StickersAlbumPopup>(this), image = engine::Ref<engine::ui::Image>(item),
         paymentId] {
            if (!self || !image) return;
            const engine::Ref<engine::Transform> t(image->GetTransform());
            // An appearance or blip still running on the slot ends first, so it still pays.
            engine::Tween::Complete(engine::TweenId(t.Get()));
            t->SetLocalScale(glm::vec3(1.0f));
            engine::Tween::PunchScale(t, glm::vec3(0.2f), 0.4f, 8, 0.5f)
                .SetUpdate(true)
                .SetId(engine::TweenId(&self->_albumTweenId))
                .SetLink(self.Get())
                .OnComplete([self, image, paymentId] {
                    if (!self || !image) return;
                    image->GetTransform()->SetLocalScale(glm::vec3(1.0f));
                    self->PayCoinStep(paymentId, image.Get(), [self] { self->FinishFlights(true); });
                });
        },
        true)
        .SetId(engine::TweenId(&_albumTweenId))
        .SetLink(this);
}

// The coins are added at once; only the text is animated. With 120 coins and a payment of 10 the
// model holds 130 immediately, while the text runs from $120 to $130 for as long as the throw
// lasts.
void StickersAlbumPopup::PayIntoBank(int coins) {
    if (!GameDataModel) return;
    const int before = GameDataModel->GetCoins();
    GameDataModel->AddCoins(coins);
    if (!BankCountText || !AllCoins) return;
    // The bank's figure counts up while the coins fly to it.
    auto shown = std::make_shared<int>(before);
    engine::Tween::To<int>([shown] { return *shown; },
                           [shown, text = BankCountText](int value) {
                               *shown = value;
                               if (text) game::SetKitText(text.Get(), Coins(value));
                           },
                           before + coins, AllCoins->GetThrowDuration())
        .SetUpdate(true)
        .SetId(engine::TweenId(&_albumTweenId))
        .SetLink(BankCountText.Get());
}

// Pays one owed step and throws its coins; `landed` runs when they arrive, if the opening is still
// the same. Returns false, without a throw, when there is no bank or data model or the step is no
// longer owed.
bool StickersAlbumPopup::PayCoinStep(int paymentId, engine::ui::Image* item, std::function<void()> landed) {
    if (!AllCoins || !GameDataModel) return false;
    const auto owed = owedSteps.find(paymentId);
    if (owed == owedSteps.end()) {
        engine::Log::Error("[Album] A cascade step paid already was to pay again; it pays nothing");
        return false;
    }
    // A hide still waiting from an earlier landing is called off, or the bank would vanish under
    // the new coins.
    _hideAllCoinsTween.Kill();
    _hideAllCoinsTween = {};
    ShowAllCoinsAnimated();
    ++_activeThrows;
    {
        engine::PrefsTransaction paid;  // the step's coins with the clearing of its mark
        // Copied before the erase, which destroys the map entry it comes from. Erasing before
        // paying also means the step can no longer be settled a second time.
        const StepMark mark = owed->second;
        owedSteps.erase(owed);
        PayIntoBank(CoinsPerSticker);
        ClearPresentedMark(mark);
    }
    const int which = opening;
    AllCoins->ThrowFrom(item->GetTransform()->Position(),
                        [self = engine::Ref<StickersAlbumPopup>(this), which, landed = std::move(landed)] {
                            if (!self) return;
                            // Landing after the close: only money still owed is settled, nothing moves.
                            if (!self->IsCurrentOpening(which)) {
                                // If a newer opening is on screen, the owed lists belong to that
                                // one and are left to its own cascade.
                                if (self->open) return;
                                self->SettleOwedPayments();
                                return;
                            }
                            landed();
                        });
    return true;
}

// Counts one flight as landed and, after the last one, schedules the end of the cascade.
// `duplicate` is true for a duplicate's coins and false for the album reward's.
void StickersAlbumPopup::FinishFlights(bool duplicate) {
    --_activeThrows;
    if (_activeThrows > 0) return;
    _activeThrows = 0;
    _hideAllCoinsTween = engine::Tween::DelayedCall(
                             AllCoinsHideDelay,
                             [self = engine::Ref<StickersAlbumPopup>(this), duplicate] {
                                 if (!self) return;
                                 StickersAlbumPopup* p = self.Get();
                                 if (!duplicate) p->isPlayCompletionReward = false;
                                 p->HideAllCoinsAnimated();
                                 p->SetBlocker(false);
                                 p->_hideAllCoinsTween = {};
                                 // A duplicate that lands last normally ends here. If the album
                                 // reward has started as well, the video still follows: when the
                                 // reward lands first it takes the count from 2 to 1 and returns,
                                 // and the duplicate's landing then plays the video on its behalf.
                                 if (duplicate && !p->isPlayCompletionReward) return;
                                 p->PlayCurrentPageVideo();
                                 p->SetBlocker(false);
                                 SetShown(p->PlayVideoButton, true);
                                 p->isPlayCompletionReward = false;
                             },
                             true)
                             .SetId(engine::TweenId(&_albumTweenId))
                             .SetLink(this);
}

// Marks the album's prize as received, pays it and throws the coins from the reward caption. The
// owed entry goes first, so a later close does not consider this reward again.
void StickersAlbumPopup::PlayAlbumCompletionReward(const std::string& albumID, int reward) {
    std::erase_if(owedRewards, [&](const PendingReward& r) { return r.albumId == albumID; });
    if (!StickersDataModel || !GameDataModel) return;
    if (StickersDataModel->GetIsPrizeReceived(albumID)) {
        // Paid already (the reward is paid once): the sequence ends without coins.
        engine::Log::Warning("[Album] The reward of album " + albumID + " was paid already");
        isPlayCompletionReward = false;
        SetBlocker(false);
        return;
    }
    // The paid mark and the reward's coins are saved together.
    engine::PrefsTransaction rewardPaid;
    StickersDataModel->SetPrizeIsReceives(albumID);
    // The cascade's timer would lift the blocker while the reward is still flying, so it is
    // stopped. The blocker now stays up until FinishFlights lifts it.
    interactionLockedTween.Kill();
    interactionLockedTween = {};
    SetBlocker(true);
    if (!AllCoins) return;
    _hideAllCoinsTween.Kill();
    _hideAllCoinsTween = {};
    ++_activeThrows;
    PayIntoBank(reward);
    // Without a caption the coins start from the popup's own position.
    const glm::vec3 from =
        CompleteRewardText ? CompleteRewardText->GetTransform()->Position() : GetTransform()->Position();
    const int which = opening;
    AllCoins->ThrowFrom(from, [self = engine::Ref<StickersAlbumPopup>(this), which] {
        if (!self || !self->IsCurrentOpening(which)) return;
        StickersAlbumPopup* p = self.Get();
        // The figure has flown to the bank; its caption stays.
        if (p->RewardTMP) p->RewardTMP->GetGameObject()->SetActive(false);
        p->FinishFlights(false);
    });
}

// --- the coin bank and the video -------------------------------------------------------------------

void StickersAlbumPopup::ShowAllCoinsAnimated() {
    if (!AllCoins || _allCoinsVisible) return;
    _allCoinsVisible = true;
    _allCoinsScaleTween.Kill();
    const engine::Ref<engine::Transform> bank(AllCoins->GetTransform());
    bank->SetLocalScale(glm::vec3(0.0f));
    AllCoins->GetGameObject()->SetActive(true);
    _allCoinsScaleTween = engine::Tween::Scale(bank, 1.0f, AllCoinsAnimDuration)
                              .SetEase(engine::Ease::OutBack)
                              .SetUpdate(true)
                              .SetId(engine::TweenId(&_albumTweenId));
}

// The flag is cleared before the shrinking starts, so a payment during it can bring the bank back.
void StickersAlbumPopup::HideAllCoinsAnimated() {
    if (!AllCoins || !_allCoinsVisible) return;
    _allCoinsVisible = false;
    _allCoinsScaleTween.Kill();
    const engine::Ref<engine::Transform> bank(AllCoins->GetTransform());
    _allCoinsScaleTween = engine::Tween::Scale(bank, 0.0f, AllCoinsAnimDuration)
                              .SetEase(engine::Ease::InBack)
                              .SetUpdate(true)
                              .SetId(engine::TweenId(&_albumTweenId))
                              .OnComplete([bank] {
                                  if (bank) bank->GetGameObject()->SetActive(false);
                              });
}

// Plays the current album's video over the page. Without a player or album it does nothing.
void StickersAlbumPopup::PlayCurrentPageVideo() {
    const DataModel::StickersAlbumData* album = Album(currentPage);
    if (!album || !Video) return;
    const std::string path = engine::Resources::ToResourcesPath(album->VideoPath);
    engine::Log::Info("Video path: $" + path);
    std::shared_ptr<engine::VideoClip> clip =
        path.empty() ? nullptr : engine::Resources::Load<engine::VideoClip>(path);
    if (!clip) {
        // Nothing would ever end it: the container stays hidden instead of covering the album.
        engine::Log::Error("The video of album " + album->ID + " did not load: \"" + album->VideoPath + "\"");
        SetShown(VideoContainer, false);
        return;
    }
    Video->SetClip(std::move(clip));
    SetShown(VideoContainer, true);
    // The handler is registered once and reused for later videos; a second registration would run
    // the end handling twice.
    if (loopPointHandler == 0)
        loopPointHandler = Video->AddLoopPointReached(
            [self = engine::Ref<StickersAlbumPopup>(this)](engine::VideoPlayer& source) {
                if (self) self->VideoOnLoopPointReached(source);
            });
    Video->Play();
}

// Ends the video the first time it reaches its loop point, so it plays once, and drops the clip
// before hiding the container.
void StickersAlbumPopup::VideoOnLoopPointReached(engine::VideoPlayer& source) {
    source.Stop();
    source.SetClip(nullptr);
    SetShown(VideoContainer, false);
}

// Used at close, when a video may be running or none may ever have started; the container is
// hidden even without a player.
void StickersAlbumPopup::StopVideo() {
    if (Video) {
        Video->Stop();
        Video->SetClip(nullptr);
    }
    SetShown(VideoContainer, false);
}

}  // namespace Cube::Popups
