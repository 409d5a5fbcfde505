/*
 * Keeps the player's progress and wallet in fields and copies them to the preferences. Initialize
 * takes the configuration first and then runs Load, which fills the fields, makes fresh sessions,
 * applies the new-player unlocks and repairs a damaged level or balance in memory. After that the
 * operations share one order: change the field, write its key, then notify. Coin changes reach the
 * registered ModelUpdated listeners, while hint, undo and interstitial changes go out as signals
 * on the bus. The configuration may be null, and the methods that read it then fall back to fixed
 * starting values or empty lists.
 */
#include "game/DataModel/Core/GameDataModel.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/Boot/Utils.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Levels/LevelChoice.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/SaturatingMath.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/DataModel/Stickers/GameSession.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"

namespace DataModel {

namespace {

// Looked up at each call and possibly null, so callers test it and drop the signal when there is
// no bus.
SignalBus* Bus() {
    return Services::SignalBus.get();
}

template <class TSignal>
void FireBare() {
    if (auto* bus = Bus()) bus->Fire<TSignal>();
}

// value + add for a stored counter; a damaged store may hold a value at the edge of the int range.
int AddToCounter(const char* counter, int value, int add) {
    bool clamped = false;
    const int sum = SaturatingAdd(value, add, &clamped);
    // For example 2147483647 + 1 stays at 2147483647 and is logged, where plain int addition would
    // be undefined behaviour.
    if (clamped)
        engine::Log::Error("GameDataModel: " + std::string(counter) + " " + std::to_string(value) + " + " +
                           std::to_string(add) + " leaves the int range; it stays at " + std::to_string(sum));
    return sum;
}

}  // namespace

// The tokens are copied once, from the settings current at construction. CheckIsNewUser and
// CheckRevenueEvents look them up in this map, so it must be filled before Load runs.
GameDataModel::GameDataModel() : eventNames(MilestoneTokens()) {}

// Defined here because the header only forward-declares GameSession, and the unique_ptr needs the
// complete type to delete it.
GameDataModel::~GameDataModel() = default;

void GameDataModel::Initialize() {
    // Must come before Load, which takes the starting hints, undos and coins from it.
    GameMeta = Services::GameMeta;
    subscriptions.Add<Cube::Signals::LevelCompleteSignal>(&GameDataModel::OnLevelComplete);
    Load();
}

void GameDataModel::Load() {
    // These are only defaults for keys with no stored value; a returning player's stored balances
    // win over the configuration.
    const int startHints = GameMeta ? GameMeta->StartHintsValue : 0;
    const int startUndos = GameMeta ? GameMeta->StartShuffleValue : 0;
    const int startCoins = GameMeta ? GameMeta->StartCoins : 100;
    // A first start's defaults and unlocks are saved as one.
    engine::PrefsTransaction load;

    level = Utils::GetPrefsIntValue(GamePrefs::LEVEL, 1);
    hints = Utils::GetPrefsIntValue(GamePrefs::HINTS, startHints);
    undos = Utils::GetPrefsIntValue(GamePrefs::UNDOS, startUndos);
    giftProgress = Utils::GetPrefsIntValue(GamePrefs::GIFT_PROGRESS, 0);
    hintCollected = Utils::GetPrefsBoolValue(GamePrefs::HINT_COLLECTED, false);
    gamesPlayed = Utils::GetPrefsIntValue(GamePrefs::GAMES_PLAYED, 0);
    coins = Utils::GetPrefsIntValue(GamePrefs::COINS, startCoins);
    rated = Utils::GetPrefsBoolValue(GamePrefs::RATED, false);
    ChestGathered = Utils::GetPrefsBoolValue(GamePrefs::CHEST_GATHERED, false);
    // On a first start the default is the present time, so the day windows of the revenue and
    // retention checks count from that load.
    firstLaunch = Utils::GetPrefsLongValue(GamePrefs::FIRST_LAUNCH, engine::Clock::UnixSeconds());
    // The keys spelled out as literals are written by the revenue half of this class. Both
    // spellings must stay equal, or a token already sent would look unsent after a restart.
    r1Sended = Utils::GetPrefsBoolValue("r1Sended", false);
    r3Sended = Utils::GetPrefsBoolValue("r3Sended", false);
    usd005_Day0 = Utils::GetPrefsBoolValue("usd005_Day0", false);
    interstitialShowedAllTime = Utils::GetPrefsIntValue(GamePrefs::INTER_SHOWED_ALL_TIME, 0);
    rewardShowedAllTime = Utils::GetPrefsIntValue(GamePrefs::REWARD_SHOWED_ALL_TIME, 0);
    lastFreeChestOpen = Utils::GetPrefsLongValue(GamePrefs::LAST_FREE_CHEST_OPEN, 0);
    CurrentSpecialLevelIdx = Utils::GetPrefsIntValue(GamePrefs::CURRENT_SPECIAL_LEVEL_IDX, 0);
    PurchasesAndRatingUnlocked = Utils::GetPrefsBoolValue(GamePrefs::PURCHASES_AND_RATING_UNLOCKED, false);
    StickersUnlocked = Utils::GetPrefsBoolValue(GamePrefs::STICKERS_UNLOCKED, false);
    revenue10VideoAds = Utils::GetPrefsDoubleValue("revenue10VideoAds", 0.0);
    counter10VideoAds = Utils::GetPrefsIntValue("counter10VideoAds", 0);
    revenueVideoAdsTH = Utils::GetPrefsDoubleValue("revenueVideoAdsTH", 0.0);
    counterVideoAdsTH = Utils::GetPrefsIntValue("counterVideoAdsTH", 0);
    revenueAllTime = Utils::GetPrefsFloatValue("revenueAllTime", 0.0f);
    lastRevenueEventIndex = Utils::GetPrefsIntValue("lastRevenueEventIndex", 0);

    // Each Load replaces both sessions, so a raw pointer to an earlier one dangles afterwards.
    CoreSession = std::make_unique<DataModel::CoreSession>();
    GameSession = std::make_unique<DataModel::GameSession>();
    CheckIsNewUser();
    // Checked after the new-user test, so a damaged level does not pass for a new player. Kept in memory
    // only: the store is rewritten at the next level change.
    if (level < 1) {
        engine::Log::Error("GameDataModel: stored level " + std::to_string(level) + " is below 1; using 1");
        level = 1;
    }
    // Likewise a balance below 0 (a damaged store): the player starts from 0, and the stored value stays
    // as it is until the balance next changes.
    if (coins < 0) {
        engine::Log::Error("GameDataModel: stored coin balance " + std::to_string(coins) +
                           " is below 0; using 0");
        coins = 0;
    }
}

// The loaded level alone decides: at exactly 1 both unlock flags are turned on and stored and the
// new-player token is fired; at any other level the stored flags stand.
void GameDataModel::CheckIsNewUser() {
    if (level != 1) return;
    StickersUnlocked = true;
    Utils::SetPrefsBoolValue(GamePrefs::STICKERS_UNLOCKED, true);
    PurchasesAndRatingUnlocked = true;
    Utils::SetPrefsBoolValue(GamePrefs::PURCHASES_AND_RATING_UNLOCKED, true);
    if (auto* bus = Bus()) bus->Fire(TrackAdjustEventSignal(eventNames[NewPlayerEvent]));
}

void GameDataModel::AddModelUpdated(const void* owner, std::function<void()> listener) {
    if (!listener) return;
    // The serial tells apart several registrations of one owner and is not reused, which lets
    // FireUpdate recognise a removed entry.
    modelUpdated.push_back({owner, nextListenerSerial++, listener});
    // Calls the parameter and not the stored copy: the listener may add or remove registrations,
    // which can move or destroy the vector's elements while it runs.
    listener();
}

void GameDataModel::RemoveModelUpdated(const void* owner) {
    for (auto it = modelUpdated.rbegin(); it != modelUpdated.rend(); ++it)
        if (it->owner == owner) {
            // A reverse iterator's base() is one past its element, hence the std::next. With
            // entries 0, 1, 2 and a match at 1, it.base() is entry 2 and std::next(it).base() is
            // entry 1, the one to erase.
            modelUpdated.erase(std::next(it).base());
            return;
        }
}

void GameDataModel::FireUpdate() {
    // A listener removed by an earlier one (its owner may be gone) is skipped; one added waits.
    const auto snapshot = modelUpdated;
    // Walks the copy because a listener may change modelUpdated, which would invalidate iterators
    // into it. If serials 1, 2, 3 are registered and 1 removes 2 and adds 4, this pass calls 1 and
    // 3.
    for (const auto& l : snapshot) {
        // Compared by serial, not by owner: an owner that removed its listener and registered
        // again has a new entry, and the old function must not run.
        const bool stillListening =
            std::any_of(modelUpdated.begin(), modelUpdated.end(),
                        [&](const Listener& live) { return live.serial == l.serial; });
        if (stillListening) l.fn();
    }
}

void GameDataModel::OnLevelComplete() {
    level = AddToCounter("level", level, 1);
    Utils::SetPrefsIntValue(GamePrefs::LEVEL, level);
}

// Takes the same step as a completed level without raising LevelCompleteSignal.
void GameDataModel::TurnNextLevel() {
    OnLevelComplete();
}

void GameDataModel::TurnPrevLevel() {
    // Level 1 stays 1, as max(0, 1) is 1.
    level = std::max(level - 1, 1);
    Utils::SetPrefsIntValue(GamePrefs::LEVEL, level);
}

void GameDataModel::JumpLevel(int a) {
    // Level numbers start at 1; anything lower would index before the first level.
    if (a < 1) {
        engine::Log::Warning("GameDataModel: JumpLevel(" + std::to_string(a) + ") is below 1; jumping to 1");
        a = 1;
    }
    level = a;
    Utils::SetPrefsIntValue(GamePrefs::LEVEL, level);
}

bool GameDataModel::IsRandomLevel() const {
    const std::size_t authored = GameMeta ? GameMeta->GameLevels.size() : 0;
    // Authored levels are numbered from 1, so with 20 of them level 20 is authored and 21 is
    // random; without configuration level 1 is already random. The cast keeps the comparison
    // signed, since a negative level turned unsigned would be huge.
    return level > static_cast<int>(authored);
}

std::unique_ptr<IGameLevel> GameDataModel::GetCurrentLevelData() const {
    return GetLevel(level);
}

std::unique_ptr<IGameLevel> GameDataModel::GetLevel(int forLevel) const {
    // Stands in when there is no configuration. The leading :: is needed because the member
    // GameMeta hides the class of that name here.
    static const ::GameMeta empty;
    const ::GameMeta& meta = GameMeta ? *GameMeta : empty;
    return ChooseLevel(forLevel, meta.GameLevels, meta.InfinityLevelSettings);
}

std::unique_ptr<IGameLevel> GameDataModel::GetNextLevelData() const {
    // At the top of the int range the next level is the current one, not an overflowed negative
    // number.
    return GetLevel(SaturatingAdd(level, 1));
}

// Builds a random level for the given number without checking IsRandomLevel, so it also works for
// numbers that have an authored level.
std::unique_ptr<RandomLevel> GameDataModel::GetRandomLevel(int forLevel) const {
    return std::make_unique<RandomLevel>(forLevel,
                                         GameMeta ? GameMeta->InfinityLevelSettings : GameInfinityLevel{});
}

const LevelThemeSettings* GameDataModel::GetLevelTheme() const {
    static const std::vector<LevelThemeSettings> none;
    return ChooseLevelTheme(level, GameMeta ? GameMeta->LevelThemes : none);
}

void GameDataModel::IncrementCurrentSpecialLevelIdx() {
    const std::size_t count = GameMeta ? GameMeta->SpecialGameLevels.size() : 0;
    if (count == 0) {
        engine::Log::Error("GameDataModel: no bonus levels are configured; the bonus level index stays 0");
        CurrentSpecialLevelIdx = 0;
    } else {
        // A stored index outside the list (a damaged store) wraps into it like the counter would.
        const int n = static_cast<int>(count);
        // The inner wrap repairs the stored index and keeps the + 1 from overflowing; the outer
        // one closes the circle. With n = 3, index 1 gives 2, 2 gives 0, and a stored 7 becomes 1
        // and then 2.
        CurrentSpecialLevelIdx = WrapIndex(WrapIndex(CurrentSpecialLevelIdx, n) + 1, n);
    }
    Utils::SetPrefsIntValue(GamePrefs::CURRENT_SPECIAL_LEVEL_IDX, CurrentSpecialLevelIdx);
}

void GameDataModel::AddPlayedGame() {
    gamesPlayed = AddToCounter("games played", gamesPlayed, 1);
    Utils::SetPrefsIntValue(GamePrefs::GAMES_PLAYED, gamesPlayed);
}

// With no hints left nothing is stored or signalled, and no result is returned, so a caller that
// must know checks Hints() first.
void GameDataModel::UseHint() {
    if (hints <= 0) return;
    hints -= 1;
    Utils::SetPrefsIntValue(GamePrefs::HINTS, hints);
    FireBare<Signals::HintsUpdatedSignal>();
}

void GameDataModel::UseUndo() {
    if (undos <= 0) return;
    undos -= 1;
    Utils::SetPrefsIntValue(GamePrefs::UNDOS, undos);
    FireBare<Signals::UndosUpdatedSignal>();
}

// Replaces the count as given, with no range check; after a count of 0 or less UseHint has nothing
// to spend.
void GameDataModel::SetHints(int count) {
    hints = count;
    Utils::SetPrefsIntValue(GamePrefs::HINTS, hints);
    FireBare<Signals::HintsUpdatedSignal>();
}

void GameDataModel::AddHints(int count) {
    hints = AddToCounter("hints", hints, count);
    Utils::SetPrefsIntValue(GamePrefs::HINTS, hints);
    FireBare<Signals::HintsUpdatedSignal>();
}

// Unlike UseUndo this has no early exit: a count of 0 still stores and signals.
void GameDataModel::AddUndos(int count) {
    undos = AddToCounter("undos", undos, count);
    Utils::SetPrefsIntValue(GamePrefs::UNDOS, undos);
    FireBare<Signals::UndosUpdatedSignal>();
}

void GameDataModel::AddCoins(int value) {
    coins = AddToCounter("coins", coins, value);
    Utils::SetPrefsIntValue(GamePrefs::COINS, coins);
    FireUpdate();
}

// Returns false and changes nothing when the balance is short. An exact balance pays: 100 coins
// against a price of 100 leave 0.
bool GameDataModel::UseCoins(int value) {
    if (coins < value) return false;
    bool clamped = false;
    coins = SaturatingSub(coins, value, &clamped);
    // After the check above, a price of 0 or more cannot overflow. Only a negative one can, such
    // as 2147483647 - (-1).
    if (clamped)
        engine::Log::Error("GameDataModel: paying " + std::to_string(value) + " coins overflows the balance");
    Utils::SetPrefsIntValue(GamePrefs::COINS, coins);
    FireUpdate();
    return true;
}

void GameDataModel::DoRate() {
    rated = true;
    Utils::SetPrefsBoolValue(GamePrefs::RATED, true);
}

void GameDataModel::SetChestGathered(bool value) {
    ChestGathered = value;
    Utils::SetPrefsBoolValue(GamePrefs::CHEST_GATHERED, value);
}

// Overwrites the previous opening time. A caller that may have to put it back reads
// GetLastFreeChestOpen first and later passes that to SetLastFreeChestOpen.
void GameDataModel::FreeChestOpened() {
    lastFreeChestOpen = engine::Clock::UnixSeconds();
    Utils::SetPrefsLongValue(GamePrefs::LAST_FREE_CHEST_OPEN, lastFreeChestOpen);
}

void GameDataModel::SetLastFreeChestOpen(int64_t unixSeconds) {
    lastFreeChestOpen = unixSeconds;
    Utils::SetPrefsLongValue(GamePrefs::LAST_FREE_CHEST_OPEN, lastFreeChestOpen);
}

void GameDataModel::AddInterShowed() {
    interstitialShowedAllTime = AddToCounter("interstitials shown", interstitialShowedAllTime, 1);
    Utils::SetPrefsIntValue(GamePrefs::INTER_SHOWED_ALL_TIME, interstitialShowedAllTime);
    FireBare<Signals::AdsShowedUpdateSignal>();
}

void GameDataModel::AddGiftProgress() {
    // Runs through 0, 1, 2, 3, 4 and back to 0. A stored value outside that range is wrapped
    // first, so 5 becomes 0 and then 1.
    giftProgress = WrapIndex(WrapIndex(giftProgress, 5) + 1, 5);
    Utils::SetPrefsIntValue(GamePrefs::GIFT_PROGRESS, giftProgress);
}

// Only picks the kind of prize; adding it to the hints or undos is left to the caller. The first
// gift is a hint, and the stored flag keeps that from repeating after a restart.
HintType GameDataModel::GetGiftPrize() {
    if (!hintCollected) {
        hintCollected = true;
        Utils::SetPrefsBoolValue(GamePrefs::HINT_COLLECTED, true);
        return HintType::HINT;
    }
    // Later gifts are drawn at random; a value of exactly 0.5 gives an undo.
    return engine::Random::Value() > 0.5f ? HintType::HINT : HintType::UNDO;
}

}  // namespace DataModel
