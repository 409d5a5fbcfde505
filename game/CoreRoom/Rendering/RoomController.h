#pragma once
// Builds the current room: the background sprite, the room material chosen by object count with one mask
// and one colour per object and the alpha mask, and one edit point per object. Afterwards it keeps the
// material's colours in step with the rooms model: a preview sets one colour, the end of an edit puts the
// stored ones back.
//
// A set-up that meets a sprite that does not load, or no material for the room's object count, logs an
// error and goes on with what it has; it always ends by uncovering the scene.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefabs.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreRoom/Rendering/RoomMaterialHelper.h"
#include "game/CoreRoom/Settings/MaterialSettings.h"
#include "game/CoreRoom/Settings/RoomSettings.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}
namespace DataModel {
class RoomsDataModel;
}

namespace Room {

class EditObjectPoint;
class ColorFittingSignal;

class RoomController final : public engine::Component {
  public:
    // Scene data.
    engine::PrefabFactory EditObjectPoint;  // the edit point copied once per room object
    engine::Ref<engine::ui::RectTransform> PointsContainer;
    engine::Ref<engine::SpriteRenderer> MainBg;
    std::vector<Room::MaterialSettings> MaterialSettings;

    // Set by the set-up, in object-index order.
    std::vector<engine::Ref<Room::EditObjectPoint>> EditObjectPoints;
    // The room to build; the room scene controller sets it before SetupRoom.
    std::optional<Room::RoomSettings> RoomSettings;
    std::shared_ptr<engine::Material> CurrentMaterial;

    engine::Task<void> SetupRoom();
    void UpdateColors();
    void OnColorFitting(const ColorFittingSignal* signal);
    void OnCompleteEditingRoom();
    // Made over MainBg's shared material on first use once a room is assigned; null before.
    Room::RoomMaterialHelper* RoomMaterialHelper();

    // The first entry for exactly `count` objects; failing that the smallest that composes more (an
    // error is logged); null when none can.
    static const Room::MaterialSettings* ChooseMaterial(const std::vector<Room::MaterialSettings>& list,
                                                        int count);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ClearPoints();
    void AddPoint(int index, const Room::RoomObjectSettings& object, const std::string& name);
    // The colour stored for object `index`, or none (uncoloured) when it has none or it does not fit.
    std::optional<glm::vec4> StoredColor(int index) const;

    std::unique_ptr<Room::RoomMaterialHelper> roomMaterialHelper;
    ::SignalBus* SignalBus = nullptr;
    DataModel::RoomsDataModel* RoomsDataModel = nullptr;
    ::SignalBus::Subscriptions<RoomController> subscriptions{this};
};

}  // namespace Room
