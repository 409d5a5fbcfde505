/*
 * Holds the player's room progress in memory and writes changes through to the prefs. Initialize
 * loads it, repairs what does not fit the configuration and has to run before the other methods
 * are of use. The room is kept as an id and looked up in the configured list on each use, while
 * its colours are a list with one index per object, negative for uncoloured. That list is kept as
 * long as the room's object list, and several methods index the configuration relying on it. Star
 * changes notify the listeners themselves; after SetObjectColor or UpgradeRoom the caller has to
 * call FireUpdate.
 */
#include "game/CoreRoom/Model/RoomsDataModel.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/sdk/SdkHost.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/Boot/Utils.h"
#include "game/CoreRoom/Settings/RoomSettings.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/SaturatingMath.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"

namespace DataModel {

namespace {

constexpr const char* Name = "RoomsDataModel: ";

// Succeeds only when the whole piece is a number: "12" passes, while "12x", " 3" and an empty
// piece fail.
bool ParseInt(std::string_view piece, int& out) {
    const char* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

RoomsDataModel::RoomsDataModel() = default;
RoomsDataModel::~RoomsDataModel() = default;

void RoomsDataModel::Initialize() {
    GameMeta = Services::GameMeta;
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
    if (!GameMeta) {
        engine::Log::Error(std::string(Name) + "no GameMeta; running on the code defaults");
        GameMeta = std::make_shared<const ::GameMeta>();
    }
    const auto& rooms = GameMeta->RoomsSettings;

    completedRoomsCount = Utils::GetPrefsIntValue(GamePrefs::COMPLETED_ROOMS, 0);
    // No room at all is the configuration check's error; the model then holds no room and an empty list.
    const int firstRoomID = rooms.empty() ? -1 : rooms.front().RoomID;
    currentRoomID = Utils::GetPrefsIntValue(GamePrefs::CURRENT_ROOM, firstRoomID);
    starsCount = Utils::GetPrefsIntValue(GamePrefs::STARS_COUNT, GameMeta->StartStars);
    tutorPhase = Utils::GetPrefsIntValue(GamePrefs::TUTORIAL_PHASE, -1);
    tutorHomePhase = Utils::GetPrefsIntValue(GamePrefs::TUTORIAL_HOME_PHASE, -1);
    LastVisitLevel = std::make_unique<StoredIntValue>(GamePrefs::LAST_VISIT_LEVEL, 1);

    // A stored id that names no room leads to the first room with a fresh list, as UpgradeRoom would.
    bool roomReplaced = false;
    // This has to be settled before the colours are read, because the expected length of the list
    // comes from the current room.
    if (!rooms.empty() && GetCurrentRoomIndex() < 0) {
        engine::Log::Warning(std::string(Name) + "stored room " + std::to_string(currentRoomID) +
                             " is not configured; starting over in room " + std::to_string(firstRoomID));
        currentRoomID = firstRoomID;
        Utils::SetPrefsIntValue(GamePrefs::CURRENT_ROOM, currentRoomID);
        roomReplaced = true;
    }

    // A room with three objects gives "-1;-1;-1".
    const std::string defaultColors = ColorsToText(std::vector<int>(CurrentObjectCount(), -1));
    // Written before the read below, so the colours saved for the unknown room are never applied
    // to the first one.
    if (roomReplaced) Utils::SetPrefsStringValue(GamePrefs::CURRENT_ROOM_COLORS, defaultColors);
    const std::string stored = Utils::GetPrefsStringValue(GamePrefs::CURRENT_ROOM_COLORS, defaultColors);
    bool repaired = false;
    currentRoomColors = ParseColors(stored, repaired);
    if (repaired) {
        engine::Log::Warning(std::string(Name) + "stored colours \"" + stored + "\" do not fit room " +
                             std::to_string(currentRoomID) + "; using \"" + ColorsToText(currentRoomColors) +
                             "\"");
        // Saving the repaired list keeps the same warning from coming back at the next start.
        StoreColors();
    }
}

// Turns the stored text into a list that fits the current room, and sets `repaired` when anything
// had to change. For three objects with four colours each, "2;x" becomes 2, -1, -1, and "9;0;1"
// becomes -1, 0, 1.
std::vector<int> RoomsDataModel::ParseColors(const std::string& text, bool& repaired) const {
    std::vector<int> colors;
    // A room without objects is stored as an empty text. Splitting that would yield one unreadable
    // piece and report a repair where none is needed.
    if (!text.empty()) {
        std::string_view rest = text;
        while (true) {
            const auto cut = rest.find(';');
            int value = -1;
            if (!ParseInt(rest.substr(0, cut), value)) {
                // Needed because ParseInt may already have written the leading digits: "12x"
                // leaves 12 behind.
                value = -1;
                repaired = true;
            }
            colors.push_back(value);
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
    }
    const std::size_t count = CurrentObjectCount();
    if (colors.size() != count) {
        colors.resize(count, -1);
        repaired = true;
    }
    // Null when there is no room, but the list then has length 0 and the loop below does not run.
    const auto* room = CurrentRoom();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const auto colorCount = room->RoomObjectSettings[i].Colors.size();
        if (colors[i] >= 0 && static_cast<std::size_t>(colors[i]) >= colorCount) {
            colors[i] = -1;
            repaired = true;
        }
    }
    return colors;
}

std::string RoomsDataModel::ColorsToText(const std::vector<int>& colors) {
    std::string text;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (i > 0) text += ';';
        text += std::to_string(colors[i]);
    }
    return text;
}

void RoomsDataModel::StoreColors() const {
    Utils::SetPrefsStringValue(GamePrefs::CURRENT_ROOM_COLORS, ColorsToText(currentRoomColors));
}

// Calls the new listener at once, so its owner starts out with the current state and needs no
// separate first refresh.
void RoomsDataModel::AddModelUpdated(const void* owner, Listener listener) {
    if (!listener) return;
    modelUpdated.push_back({owner, nextSerial++, listener});
    // Calls the parameter, not the stored entry: a listener that registers another one could make
    // the vector move its entries in the middle of the call.
    listener(*this);
}

// Takes out only the newest entry of the owner; one that registered twice has to remove twice.
void RoomsDataModel::RemoveModelUpdated(const void* owner) {
    for (auto it = modelUpdated.rbegin(); it != modelUpdated.rend(); ++it)
        if (it->owner == owner) {
            // A reverse iterator's base() points one element past the one it refers to, so
            // stepping on by one first gives the entry itself.
            modelUpdated.erase(std::next(it).base());
            return;
        }
}

void RoomsDataModel::FireUpdate() {
    // A listener removed by an earlier one (its owner may be gone) is skipped; one added waits.
    const auto snapshot = modelUpdated;
    for (const auto& entry : snapshot) {
        // Compares serials, not owners. If an owner removes itself and registers again during the
        // round, its old listener stays silent and the new one waits for the next update.
        const bool stillListening =
            std::any_of(modelUpdated.begin(), modelUpdated.end(),
                        [&](const Entry& live) { return live.serial == entry.serial; });
        if (stillListening) entry.listener(*this);
    }
}

// Gives the position in the configured list, not the room's id; -1 means that the id matches no
// room.
int RoomsDataModel::GetCurrentRoomIndex() const {
    if (!GameMeta) return -1;
    const auto& rooms = GameMeta->RoomsSettings;
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].RoomID == currentRoomID) return static_cast<int>(i);
    return -1;
}

const Room::RoomSettings* RoomsDataModel::CurrentRoom() const {
    const int index = GetCurrentRoomIndex();
    return index < 0 ? nullptr : &GameMeta->RoomsSettings[static_cast<std::size_t>(index)];
}

std::size_t RoomsDataModel::CurrentObjectCount() const {
    const auto* room = CurrentRoom();
    return room ? room->RoomObjectSettings.size() : 0;
}

// The caller must make sure that a room exists and the index is in range; nothing is checked here.
int RoomsDataModel::ObjectPrice(std::size_t objectIndex) const {
    return CurrentRoom()->RoomObjectSettings[objectIndex].Price;
}

int RoomsDataModel::GetColorIndex(int ObjectIndex) const {
    if (ObjectIndex < 0 || static_cast<std::size_t>(ObjectIndex) >= currentRoomColors.size()) {
        engine::Log::Warning(std::string(Name) + "GetColorIndex(" + std::to_string(ObjectIndex) +
                             ") is outside room " + std::to_string(currentRoomID) +
                             "; reading it as uncoloured");
        return -1;
    }
    return currentRoomColors[static_cast<std::size_t>(ObjectIndex)];
}

// A negative ColorIndex passes the checks and makes the object uncoloured again. The change is
// saved at once.
void RoomsDataModel::SetObjectColor(int ObjectIndex, int ColorIndex) {
    if (ObjectIndex < 0 || static_cast<std::size_t>(ObjectIndex) >= currentRoomColors.size()) {
        engine::Log::Error(std::string(Name) + "SetObjectColor: object " + std::to_string(ObjectIndex) +
                           " is outside room " + std::to_string(currentRoomID) + "; nothing is stored");
        return;
    }
    const auto i = static_cast<std::size_t>(ObjectIndex);
    // CurrentRoom cannot be null here: without a room the colour list is empty, and the range
    // check above has already returned.
    const auto colorCount = CurrentRoom()->RoomObjectSettings[i].Colors.size();
    if (ColorIndex >= 0 && static_cast<std::size_t>(ColorIndex) >= colorCount) {
        engine::Log::Error(std::string(Name) + "SetObjectColor: object " + std::to_string(ObjectIndex) +
                           " has no colour " + std::to_string(ColorIndex) + "; nothing is stored");
        return;
    }
    currentRoomColors[i] = ColorIndex;
    StoreColors();
}

// Moves on to the next configured room with all its objects uncoloured. It does not check that the
// current room is finished; that is up to the caller.
void RoomsDataModel::UpgradeRoom() {
    const auto& rooms = GameMeta ? GameMeta->RoomsSettings : std::vector<Room::RoomSettings>{};
    if (rooms.empty()) {
        engine::Log::Error(std::string(Name) + "UpgradeRoom: no room is configured; staying put");
        return;
    }
    // Has to come before currentRoomID changes, as the event belongs to the room being left.
    if (currentRoomID == LeaveTokenRoomID && SignalBus) {
        // An account value, kept with the game's other attribution tokens.
        const std::string token =
            engine::sdk::SdkHost::CurrentSettings().Attribution.EventToken("leaveRoom4");
        if (!token.empty()) SignalBus->Fire(TrackAdjustEventSignal(token));
    }
    const int i = GetCurrentRoomIndex();
    // Wraps from the last room to the first: with three rooms, index 2 gives 3 % 3 = 0. An unknown
    // room has index -1 and leads to the first room as well.
    const std::size_t next = static_cast<std::size_t>(i + 1) % rooms.size();
    currentRoomID = rooms[next].RoomID;
    currentRoomColors.assign(rooms[next].RoomObjectSettings.size(), -1);
    // One save: the next room must never start with the finished room's colours.
    engine::PrefsTransaction move;
    Utils::SetPrefsIntValue(GamePrefs::CURRENT_ROOM, currentRoomID);
    StoreColors();
}

// A room with no objects counts as complete.
bool RoomsDataModel::IsCurrentRoomComplete() const {
    return std::none_of(currentRoomColors.begin(), currentRoomColors.end(), [](int c) { return c < 0; });
}

int RoomsDataModel::GetRoomProgress() const {
    const std::size_t n = CurrentObjectCount();
    if (n == 0) return 100;  // nothing to colour: as complete as IsCurrentRoomComplete says
    const auto c =
        std::count_if(currentRoomColors.begin(), currentRoomColors.end(), [](int v) { return v >= 0; });
    // Single precision, division first: 29 of 100 gives 29, where double arithmetic gives 28.
    const float ratio = static_cast<float>(c) / static_cast<float>(n);
    // The fraction is cut off, not rounded: 2 of 3 objects give 66.
    return Utils::TruncateToInt(ratio * 100.0f);
}

// One uncoloured object within the balance is enough. Recolouring does not count, so a finished
// room gives false even with plenty of coins.
bool RoomsDataModel::HasCoinsToBuild() const {
    for (std::size_t i = 0; i < currentRoomColors.size(); ++i)
        if (HasCoinsToBuildObject(static_cast<int>(i))) return true;
    return false;
}

bool RoomsDataModel::HasCoinsToBuildObject(int ObjectIndex) const {
    if (ObjectIndex < 0 || static_cast<std::size_t>(ObjectIndex) >= currentRoomColors.size()) return false;
    const auto i = static_cast<std::size_t>(ObjectIndex);
    if (currentRoomColors[i] >= 0) return false;
    // Without a coin model the balance counts as 0, so only an object priced at 0 or less could
    // pass.
    const int coins = GameDataModel ? GameDataModel->GetCoins() : 0;
    return ObjectPrice(i) <= coins;
}

void RoomsDataModel::SetTutorialPhase(int phase) {
    tutorPhase = phase;
    Utils::SetPrefsIntValue(GamePrefs::TUTORIAL_PHASE, phase);
}

void RoomsDataModel::SetTutorialHomePhase(int phase) {
    tutorHomePhase = phase;
    Utils::SetPrefsIntValue(GamePrefs::TUTORIAL_HOME_PHASE, phase);
}

// The new total is saved before the listeners run, so they find memory and prefs in agreement.
void RoomsDataModel::AddStars(int count) {
    starsCount = SaturatingAdd(starsCount, count);
    Utils::SetPrefsIntValue(GamePrefs::STARS_COUNT, starsCount);
    FireUpdate();
}

// Spends all or nothing: with 5 stars, a count of 5 leaves 0 and returns true, while a count of 6
// returns false, saves nothing and notifies nobody.
bool RoomsDataModel::UseStar(int count) {
    if (starsCount < count) return false;
    starsCount = SaturatingSub(starsCount, count);
    Utils::SetPrefsIntValue(GamePrefs::STARS_COUNT, starsCount);
    FireUpdate();
    return true;
}

}  // namespace DataModel
