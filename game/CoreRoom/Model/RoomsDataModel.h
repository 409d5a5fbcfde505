#pragma once
// The player's progress in the room scene: the room being decorated, the colour chosen for each of its
// objects, the room-tutorial phases, a star balance and the level of the last visit. Every change is
// stored at once.
//
// Stored state that no longer fits the configuration (a room id that names no room, a colour list of the
// wrong length, a piece that is no number, a colour index past the object's colours) is repaired on load
// and written back, so the room scene can index it safely and the room can still be completed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/DataModel/DataValue.h"

class GameMeta;
class SignalBus;
namespace Room {
struct RoomSettings;
}

namespace DataModel {

class GameDataModel;

class RoomsDataModel {
  public:
    // Leaving the room with this id fires the attribution token configured as "leaveRoom4".
    static constexpr int LeaveTokenRoomID = 4;

    using Listener = std::function<void(RoomsDataModel&)>;

    RoomsDataModel();
    ~RoomsDataModel();
    RoomsDataModel(const RoomsDataModel&) = delete;
    RoomsDataModel& operator=(const RoomsDataModel&) = delete;

    void Initialize();

    // ModelUpdated: a new listener is called once at once; removal takes the owner's last registration.
    void AddModelUpdated(const void* owner, Listener listener);
    void RemoveModelUpdated(const void* owner);
    void FireUpdate();

    // -1 when the current id names no configured room.
    int GetCurrentRoomIndex() const;
    int GetCurrentRoomID() const { return currentRoomID; }
    // -1 (uncoloured) for an index outside the current room, with a warning.
    int GetColorIndex(int ObjectIndex) const;
    // Stores the whole list; no event and no charge (the caller pays first). An object index outside the
    // room, or a colour index past the object's colours, is refused with an error.
    void SetObjectColor(int ObjectIndex, int ColorIndex);
    void UpgradeRoom();
    bool IsCurrentRoomComplete() const;
    int GetRoomProgress() const;
    bool HasCoinsToBuild() const;
    bool HasCoinsToBuildObject(int ObjectIndex) const;

    int GetTutorialPhase() const { return tutorPhase; }
    void SetTutorialPhase(int phase);
    int GetTutorialHomePhase() const { return tutorHomePhase; }
    void SetTutorialHomePhase(int phase);

    int CompletedRoomsCount() const { return completedRoomsCount; }
    int GetStars() const { return starsCount; }
    void AddStars(int count);
    bool UseStar(int count);

    const std::vector<int>& CurrentRoomColors() const { return currentRoomColors; }

    // Holds a StoredIntValue: setting it stores the level.
    std::unique_ptr<DataValue<int>> LastVisitLevel;

    static std::string ColorsToText(const std::vector<int>& colors);

  private:
    struct Entry {
        const void* owner;
        uint64_t serial;
        Listener listener;
    };

    const Room::RoomSettings* CurrentRoom() const;
    std::size_t CurrentObjectCount() const;
    int ObjectPrice(std::size_t objectIndex) const;
    // The stored text as a list fitted to the current room; `repaired` tells whether it had to change.
    std::vector<int> ParseColors(const std::string& text, bool& repaired) const;
    void StoreColors() const;

    int completedRoomsCount = 0;
    int currentRoomID = 0;
    std::vector<int> currentRoomColors;
    int starsCount = 0;
    int tutorPhase = -1;
    int tutorHomePhase = -1;

    ::SignalBus* SignalBus = nullptr;
    std::shared_ptr<const ::GameMeta> GameMeta;
    const DataModel::GameDataModel* GameDataModel = nullptr;

    std::vector<Entry> modelUpdated;
    uint64_t nextSerial = 1;
};

}  // namespace DataModel
