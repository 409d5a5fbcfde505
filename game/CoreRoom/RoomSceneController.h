#pragma once
// Runs the room scene: builds the current room through the room controller, shows the editing layout
// (edit points, play button, top bar) or the finished one (caption, Skip, Share), hands out the gift chest
// when an edit finishes the room, moves on to the next room, shares a screenshot of a finished room and
// leads back to the puzzle. Entering records the level of the visit.
//
// Skip moves on one room per scene: presses after the first (during the fade) are ignored.

#include <string>

#include <glm/vec2.hpp>

#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"

class GameMeta;
namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}
namespace Ads {
class AdsService;
}
namespace DataModel {
class GameDataModel;
class RoomsDataModel;
}  // namespace DataModel

namespace Room {

class RoomController;
class EditPointSelectedSignal;
namespace Tutorial {
class RoomTutorialController;
}

class RoomSceneController final : public engine::Component {
  public:
    // Where the buttons stand, in canvas units.
    static constexpr float ButtonsY = 374.0f;
    static constexpr float SkipX = -274.0f;
    static constexpr float ShareX = 274.0f;
    static constexpr float PlayX = 274.0f;
    static constexpr float SlideInFrom = 1180.0f;  // Share from +, Skip from -
    static constexpr float SlideInSeconds = 0.6f;
    static constexpr float PlayMoveSeconds = 0.3f;

    static constexpr const char* ShareFileName = "Shared room {0}.png";
    static constexpr const char* ShareSubject = "My room in game!";
    static constexpr const char* ShareMessage = "I build room!";

    // Scene data.
    engine::Ref<Room::RoomController> RoomController;
    engine::Ref<Room::Tutorial::RoomTutorialController> RoomTutorialController;
    engine::Ref<engine::ui::RectTransform> SkipButton;
    engine::Ref<engine::ui::RectTransform> NextButton;
    engine::Ref<engine::ui::RectTransform> ShareButton;
    engine::Ref<engine::ui::RectTransform> PlayButton;
    engine::Ref<engine::ui::RectTransform> TopBar;
    engine::Ref<engine::GameObject> EditPointsContainer;
    engine::Ref<engine::GameObject> ShareText;  // the caption over a finished room
    // The app store's web address the shared link points at.
    std::string StoreHost = "https://play.google.com";

    // Button handlers.
    void OnGamePressed();
    void OnSkipPressed();
    void OnSharePressed();

    // Signal and event handlers.
    void OnObjectSelected(const EditPointSelectedSignal* signal);
    void OnCompleteEditing();
    void RoomsDataModelOnModelUpdated(DataModel::RoomsDataModel& model);

    engine::Task<void> SetupRoom();
    void CheckState();

    // "Shared room 3.png" in the temporary-cache folder for room 3.
    static std::string SharePath(int roomId);
    // The app's page on the store: StoreHost + "/store/apps/details?id=" + the application identifier.
    std::string StoreUrl() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine ShareScreenshot();
    void OpenGiftChest();
    static void Show(engine::Component* part, bool visible);
    static void Show(engine::GameObject* object, bool visible);
    static void ShowAt(engine::ui::RectTransform* button, glm::vec2 position);

    ::GameMeta const* GameMeta = nullptr;
    ::SignalBus* SignalBus = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    DataModel::RoomsDataModel* RoomsDataModel = nullptr;
    Ads::AdsService* AdsService = nullptr;
    ::SignalBus::Subscriptions<RoomSceneController> subscriptions{this};
    bool listening = false;
    bool skipped = false;  // the next room is on its way: later presses of Skip do nothing
    engine::RoutineHandle sharing;
};

}  // namespace Room
