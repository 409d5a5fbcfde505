#pragma once
// The sticker album: one page per configured album, in album order. A page shows the owned stickers and a
// star-rank mark on the empty slots; stickers and duplicates gained since the album was last looked at are
// presented in a timed cascade, each paying 5 coins with a coin flight into the bank, and the sticker that
// completes an album pays its reward once and plays its video. Everything runs on unscaled time, since
// the game is paused under an open popup.
//
// Each cascade step saves its coins and the clearing of its mark in the session together, so a game killed
// mid-cascade presents and pays again only the steps it had not paid. Closing never loses money: coins of
// cascade steps not yet reached and an album reward not yet paid are settled at the close, without
// animation, with their marks; a coin flight that lands after the close changes nothing but what is still
// owed. Closing clears in the session only the marks this opening presented. A completed album whose reward
// a kill left unpaid (its last mark cleared, the reward not yet saved) is paid at the next opening.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/fx/VideoPlayer.h"
#include "engine/scene/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"
#include "game/DataModel/Stickers/GameSession.h"
#include "game/Popups/Popup.h"

class GameMeta;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace Helps {
class CounterContainer;
class ThrowObjects;
}  // namespace Helps
namespace DataModel {
class GameDataModel;
class StickersDataModel;
struct StickersAlbumData;
}  // namespace DataModel
namespace Ads {
class AdsService;
}
namespace Cube {
class GameController;
}

namespace Cube::Popups {

class StickersAlbumPage;

class StickersAlbumPopup final : public Popup {
  public:
    static constexpr int CoinsPerSticker = 5;
    static constexpr float SlideDistance = 3072.0f;
    static constexpr float AppearDuration = 0.3f;

    // Scene data.
    engine::Ref<Cube::GameController> _gameController;  // nothing reads it
    engine::Ref<engine::ui::Text> RewardTMP;            // the album's reward, "$N"
    engine::Ref<engine::ui::Text> CompleteRewardText;   // its caption; the reward's coins fly from here
    engine::Ref<engine::ui::Button> NextButton;
    engine::Ref<engine::ui::Button> PrevButton;
    engine::Ref<engine::Transform> PageContainer;
    engine::Ref<Helps::CounterContainer> CountOfNewStickers;      // unread after the current page
    engine::Ref<Helps::CounterContainer> CountOfNewStickersPrev;  // unread before it; may be absent
    engine::AnimationCurve AppearAnimationCurve;
    float DelayCascadeAppearAnimation = 2.0f;
    float CommonDelayAppearAnimation = 0.2f;
    engine::Ref<Helps::ThrowObjects> AllCoins;    // without it nothing is paid
    engine::Ref<engine::ui::Text> BankCountText;  // may be absent
    float AllCoinsHideDelay = 0.5f;
    float AllCoinsAnimDuration = 0.3f;
    float SlideDuration = 0.25f;
    engine::Ref<engine::GameObject> VideoContainer;
    engine::Ref<engine::VideoPlayer> Video;
    engine::Ref<engine::GameObject> PlayVideoButton;
    engine::Ref<engine::GameObject> InteractionBlocker;

    void Show() override;
    void Hide() override;
    void Hid() override;

    void OnHidePressed();
    void OnNextPagePressed();
    void OnPrevPagePressed();
    void OnShowChestPressed();
    void OnPlayVideoClicked();

    // 0 for an index outside the album list.
    int GetPageUnreadCount(int pageIndex) const;
    // The cached page, else the page loaded now; null when it does not load.
    StickersAlbumPage* GetOrLoadPage(int pageIndex);
    static int GetStarSpriteIndex(int stars);

    struct Marks {
        DataModel::GameSession::NewStickersMarks stickers;
        DataModel::GameSession::NewDuplicatesMarks duplicates;
    };
    // The session's marks as this opening found them; its cascade clears the live ones step by step.
    const Marks& MarksAtShow() const { return marksAtShow; }

    // State for the scene's own checks and tests.
    int CurrentPage() const { return currentPage; }
    int CurrentVisiblePage() const { return _currentVisiblePage; }
    int ActiveThrows() const { return _activeThrows; }
    bool IsPlayCompletionReward() const { return isPlayCompletionReward; }
    // Coins and album rewards the cascades of this opening still owe.
    int OwedCoins() const;
    engine::GameObject* LoadedPageObject(int pageIndex) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct PendingReward {
        std::string albumId;
        int reward = 0;
    };
    // The mark a cascade step presents, cleared in the session when the step pays.
    struct StepMark {
        std::string albumId;
        int sticker = 0;
        bool duplicate = false;
    };

    const DataModel::StickersAlbumData* Album(int pageIndex) const;
    int AlbumCount() const;
    // Owned count of a sticker; 0 for an index the stored list does not hold.
    int OwnedCount(const std::string& albumId, int index) const;

    void UpdateBankDisplay();
    void FindFirstPage();
    void UpdatePage();
    void SlidePages(int fromPage, int toPage);
    void SettleSlide();
    void CancelPopupTweensAndTransfers();
    void SyncSessionStateAndBadge();
    void SettleOwedPayments();
    void SettleInterruptedRewards();
    void ClearPresentedMark(const StepMark& mark);
    bool IsStamped(const std::string& albumId, int index) const;
    bool IsStickerShowed(const std::string& albumID, int index) const;
    void PlayStickerAppearAnimation(engine::ui::Image* item, int index, bool isAlbumCompletingSticker,
                                    const std::string& albumID, int albumReward);
    int GetDuplicateCount(const std::string& albumID, int index) const;
    void PlayDuplicateBlipAnimation(engine::ui::Image* item, int index);
    void UpdateCounter();
    void PlayAlbumCompletionReward(const std::string& albumID, int reward);
    void PlayCurrentPageVideo();
    void VideoOnLoopPointReached(engine::VideoPlayer& source);
    void StopVideo();
    void ShowAllCoinsAnimated();
    void HideAllCoinsAnimated();
    void SetBlocker(bool shown);
    void SetRewardShown(bool shown);

    // Adds `coins` to the player's and counts the bank's figure up to them.
    void PayIntoBank(int coins);
    // Pays one cascade step's coins now, with the bank's count-up and a flight from `item`; the flight's
    // end runs `landed` unless the popup closed meanwhile. False when there is no bank (nothing paid).
    bool PayCoinStep(int paymentId, engine::ui::Image* item, std::function<void()> landed);
    void FinishFlights(bool duplicate);
    float StepStart(int step) const;
    bool IsCurrentOpening(int opening) const;

    const ::GameMeta* GameMeta = nullptr;
    DataModel::StickersDataModel* StickersDataModel = nullptr;
    DataModel::GameSession* GameSession = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    Ads::AdsService* AdsService = nullptr;

    engine::TweenHandle interactionLockedTween;
    int _activeThrows = 0;
    engine::TweenHandle _hideAllCoinsTween;
    engine::TweenHandle _allCoinsScaleTween;
    bool _allCoinsVisible = false;
    int _albumTweenId = 0;  // its address tags every tween of the cascades; Hide kills them all
    std::map<int, engine::Ref<engine::GameObject>> _loadedPageObjects;
    std::map<int, engine::Ref<StickersAlbumPage>> _loadedPages;
    int _currentVisiblePage = -1;
    int currentPage = 0;
    DataModel::GameSession::NewStickersMarks NewStickers;
    DataModel::GameSession::NewDuplicatesMarks NewDuplicates;
    bool isPlayCompletionReward = false;

    // What this opening presented (cleared from the copies), to clear from the session on close.
    DataModel::GameSession::NewStickersMarks presentedStickers;
    DataModel::GameSession::NewDuplicatesMarks presentedDuplicates;
    bool marksCopied = false;
    // Each opening has its number; callbacks of an earlier one find it changed and only settle money.
    int opening = 0;
    bool open = false;
    int nextPaymentId = 0;
    std::map<int, StepMark> owedSteps;  // cascade steps scheduled and not yet paid, by payment
    StepMark nextStepMark;              // what the next step scheduled presents; UpdatePage sets it
    // The live marks at Show: a new stamp stays for the whole opening though its mark is cleared.
    Marks marksAtShow;
    std::vector<PendingReward> owedRewards;
    // The running page slide: the page leaving the screen and both tweens.
    int slidingOutPage = -1;
    engine::TweenHandle slideOut, slideIn;
    engine::VideoPlayer::HandlerId loopPointHandler = 0;
};

}  // namespace Cube::Popups
