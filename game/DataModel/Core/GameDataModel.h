#pragma once
// The player's progress and wallet: level, coins, hints and undos, the rated flag, the unlock flags, the
// next bonus level, the free-chest time, the first launch and a few counters, plus the revenue and
// retention fields it loads for the ad bookkeeping. Other parts read the fields and change them only
// through the operations; every change is stored at once.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Boot/SignalBus.h"
#include "game/DataModel/Levels/GameLevel.h"
#include "game/DataModel/Levels/IGameLevel.h"
#include "game/DataModel/Levels/RandomLevel.h"

class GameMeta;

namespace DataModel {

class GameSession;

enum class HintType { HINT = 0, UNDO = 1 };

// Empty; kept for the popups that hold one.
class CoreSession {
  public:
    void Reset() {}
};

class GameDataModel {
  public:
    // The key of the new-player token in `eventNames`.
    static constexpr const char* NewPlayerEvent = "new_player";

    GameDataModel();
    ~GameDataModel();

    void Initialize();
    void Load();
    void CheckIsNewUser();

    // ModelUpdated: raised with no argument after every change of the coin balance. A new listener is
    // called once at once. Removal takes the owner's last registration.
    void AddModelUpdated(const void* owner, std::function<void()> listener);
    void RemoveModelUpdated(const void* owner);
    void FireUpdate();

    // Level.
    void OnLevelComplete();
    void TurnNextLevel();
    void TurnPrevLevel();
    void JumpLevel(int a);
    bool IsRandomLevel() const;
    std::unique_ptr<IGameLevel> GetCurrentLevelData() const;
    std::unique_ptr<IGameLevel> GetLevel(int level) const;
    std::unique_ptr<IGameLevel> GetNextLevelData() const;
    std::unique_ptr<RandomLevel> GetRandomLevel(int level) const;
    // Null (with an error logged) when no theme is configured.
    const LevelThemeSettings* GetLevelTheme() const;
    void IncrementCurrentSpecialLevelIdx();
    void AddPlayedGame();

    // Hints and undos: stored, then their signal.
    void UseHint();
    void UseUndo();
    void SetHints(int count);
    void AddHints(int count);
    void AddUndos(int count);

    // Coins: stored, then ModelUpdated.
    void AddCoins(int value);
    bool UseCoins(int value);
    bool HasCoins(int value) const { return coins >= value; }

    // Flags and times.
    void DoRate();
    void SetChestGathered(bool value);
    void FreeChestOpened();
    // Puts back a stored opening time (a free chest whose award could not be given, or one stored ahead of
    // the clock).
    void SetLastFreeChestOpen(int64_t unixSeconds);
    void AddInterShowed();

    // Ad revenue and retention milestones (main thread).
    void AddRevenue(double value);
    void AddVideoAdRevenue(double value);
    void CheckRevenueEvents();
    void CheckRetEvents();
    void CheckSendEvents();
    // Now minus the first launch, saturated.
    std::int64_t SecondsSinceFirstLaunch() const;
    // The milestone and new-player tokens of the attribution settings, by milestone name.
    static std::map<std::string, std::string> MilestoneTokens();

    // Gift counters.
    void AddGiftProgress();
    HintType GetGiftPrize();

    int64_t GetLastFreeChestOpen() const { return lastFreeChestOpen; }
    int GetCurrentSpecialLevelIdx() const { return CurrentSpecialLevelIdx; }
    bool GetPurchasesAndRatingUnlocked() const { return PurchasesAndRatingUnlocked; }
    bool GetStickersUnlocked() const { return StickersUnlocked; }
    int GetInterShowed() const { return interstitialShowedAllTime; }
    int64_t GetFirstLaunch() const { return firstLaunch; }
    int Hints() const { return hints; }
    int Undos() const { return undos; }
    int GamesPlayed() const { return gamesPlayed; }
    int Level() const { return level; }
    int GiftProgress() const { return giftProgress; }
    bool GetRated() const { return rated; }
    int GetCoins() const { return coins; }
    bool GetChestGathered() const { return ChestGathered; }

    // Read directly by the rest of the game.
    int level = 1;
    int gamesPlayed = 0;
    int hints = 0;
    int undos = 0;
    int giftProgress = 0;
    bool hintCollected = false;
    bool rated = false;
    int coins = 0;
    bool ChestGathered = false;
    int64_t firstLaunch = 0;
    int64_t lastFreeChestOpen = 0;
    int CurrentSpecialLevelIdx = 0;
    bool PurchasesAndRatingUnlocked = false;
    bool StickersUnlocked = false;
    int interstitialShowedAllTime = 0;
    int rewardShowedAllTime = 0;
    bool r1Sended = false;
    bool r3Sended = false;
    bool usd005_Day0 = false;
    float revenueAllTime = 0.0f;
    int lastRevenueEventIndex = 0;
    int counter10VideoAds = 0;
    int counterVideoAdsTH = 0;
    double revenue10VideoAds = 0.0;
    double revenueVideoAdsTH = 0.0;
    std::unique_ptr<DataModel::CoreSession> CoreSession;
    std::unique_ptr<DataModel::GameSession> GameSession;
    // Milestone name to attribution token (6 characters): 18 revenue milestones and the new-player start.
    std::map<std::string, std::string> eventNames;

  private:
    struct Listener {
        const void* owner;
        uint64_t serial;
        std::function<void()> fn;
    };
    std::shared_ptr<const ::GameMeta> GameMeta;
    std::vector<Listener> modelUpdated;
    uint64_t nextListenerSerial = 1;
    SignalBus::Subscriptions<GameDataModel> subscriptions{this};
};

}  // namespace DataModel
