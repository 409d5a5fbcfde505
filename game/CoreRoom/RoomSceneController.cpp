/*
 * Drives the room scene from the services cached in Awake. Start has the current room built,
 * registers for model updates and edit signals, then lets CheckState choose the layout by whether
 * the model calls the room complete. The end of an edit either brings the play button back or, in
 * a complete room, opens the chest and slides Skip and Share in. Scene changes are only requested,
 * by firing signals on the bus.
 */
#include "game/CoreRoom/RoomSceneController.h"

#include <exception>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/ShareSheet.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "game/Ads/AdsService.h"
#include "game/Boot/Services.h"
#include "game/CoreRoom/EditPoint/EditObjectPoint.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/Rendering/RoomController.h"
#include "game/CoreRoom/Signals/RoomEditSignals.h"
#include "game/CoreRoom/Tutorial/RoomTutorialController.h"
#include "game/CoreRoom/Tutorial/RoomTutorialTrigger.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/Chest/ChestPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Room {

namespace {

using Tutorial::RoomTutorialTrigger;
using TutorialTrigger = ::Tutorial::Signals::TutorialTriggerSignal<RoomTutorialTrigger>;

void MoveX(engine::ui::RectTransform* rect, float x) {
    if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

// InCubic starts slowly and is fastest at the end. A scene reference that was not assigned is
// skipped, here as in the other helpers.
void SlideX(engine::ui::RectTransform* rect, float to, float seconds) {
    if (rect) engine::ui::UITween::AnchorPosX(rect, to, seconds).SetEase(engine::Ease::InCubic);
}

void SlideY(engine::ui::RectTransform* rect, float to, float seconds) {
    if (rect) engine::ui::UITween::AnchorPosY(rect, to, seconds).SetEase(engine::Ease::InCubic);
}

}  // namespace

void RoomSceneController::Awake() {
    AdsService = Services::AdsService.get();
    GameMeta = Services::GameMeta.get();
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
    RoomsDataModel = Services::RoomsDataModel.get();
}

// The services are checked once, before anything is registered. SetupRoom relies on this check and
// uses the bus, the rooms model and the configuration without testing them again.
void RoomSceneController::Start() {
    if (!SignalBus || !GameDataModel || !RoomsDataModel || !GameMeta) {
        engine::Log::Error("[Room] The services are not booted; the room scene cannot run");
        return;
    }
    if (AdsService) AdsService->HideBanner();
    if (RoomTutorialController) RoomTutorialController->SetupTutorial();
    // Not awaited: Start is no coroutine, so the registrations and the layout below do not depend
    // on the build having finished.
    SetupRoom();
    // `this` is the key that OnDestroy removes the callback by. The callback itself goes through a
    // Ref, so a notification that comes after the controller is gone does nothing.
    RoomsDataModel->AddModelUpdated(
        this, [self = engine::Ref<RoomSceneController>(this)](DataModel::RoomsDataModel& model) {
            if (self) self->RoomsDataModelOnModelUpdated(model);
        });
    // Start can return before registering; the flag tells OnDestroy whether there is a callback to
    // remove.
    listening = true;
    subscriptions.Add<EditPointSelectedSignal>(&RoomSceneController::OnObjectSelected);
    subscriptions.Add<CompleteRoomEditingSignal>(&RoomSceneController::OnCompleteEditing);
    CheckState();
    if (RoomsDataModel->LastVisitLevel) RoomsDataModel->LastVisitLevel->SetValue(GameDataModel->level);
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("bg"));
}

void RoomSceneController::OnDestroy() {
    // Asks Services for the model again instead of using the cached raw pointer, which would
    // dangle if the model had been released first.
    if (listening && Services::RoomsDataModel) Services::RoomsDataModel->RemoveModelUpdated(this);
    listening = false;
    subscriptions.Clear();
}

engine::Task<void> RoomSceneController::SetupRoom() {
    Room::RoomController* room = RoomController.Get();
    if (!room) {
        engine::Log::Error("[Room] The scene has no room controller; nothing to build");
        // The room controller's set-up normally ends by uncovering the scene. With no controller
        // that never happens, so the loading is reported complete from here.
        SignalBus->Fire<Cube::Signals::LoadingCompleteSignal>();
        co_return;
    }
    const int index = RoomsDataModel->GetCurrentRoomIndex();
    const auto& rooms = GameMeta->RoomsSettings;
    // With three rooms configured, indexes 0 to 2 pass; -1 and 3 take the error branch. The room
    // controller gets its own copy of the settings.
    if (index >= 0 && static_cast<std::size_t>(index) < rooms.size()) {
        room->RoomSettings = rooms[static_cast<std::size_t>(index)];
    } else {
        engine::Log::Error("[Room] The stored room " + std::to_string(RoomsDataModel->GetCurrentRoomID()) +
                           " is not configured; nothing to build");
        // Cleared so that settings assigned earlier are not built in place of the missing room.
        // The set-up below is still called, because it is what uncovers the scene.
        room->RoomSettings.reset();
    }
    // A standard exception from the build is logged and ends here, so the tutorial still hears
    // that the room started, even when the room is only partly built.
    try {
        co_await room->SetupRoom();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Room] The room set-up ended early: ") + e.what());
    }
    SignalBus->Fire(TutorialTrigger(RoomTutorialTrigger::RoomStarted));
}

void RoomSceneController::Show(engine::Component* part, bool visible) {
    if (part) part->GetGameObject()->SetActive(visible);
}

void RoomSceneController::Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// Moves the button before activating it, so it does not appear at a place where an earlier slide
// left it.
void RoomSceneController::ShowAt(engine::ui::RectTransform* button, glm::vec2 position) {
    if (!button) return;
    button->SetAnchoredPosition(position);
    Show(button, true);
}

// Sets every part explicitly in both branches, so it can be called again at any time whatever was
// visible before. The next button is hidden in both layouts; ShareScreenshot is what brings it up.
void RoomSceneController::CheckState() {
    Show(NextButton.Get(), false);
    if (RoomsDataModel && RoomsDataModel->IsCurrentRoomComplete()) {
        Show(ShareText.Get(), true);
        ShowAt(SkipButton.Get(), {SkipX, ButtonsY});
        ShowAt(ShareButton.Get(), {ShareX, ButtonsY});
        Show(PlayButton.Get(), false);
        Show(TopBar.Get(), false);
        Show(EditPointsContainer.Get(), false);
    } else {
        Show(ShareText.Get(), false);
        Show(EditPointsContainer.Get(), true);
        ShowAt(PlayButton.Get(), {PlayX, ButtonsY});
        Show(SkipButton.Get(), false);
        Show(ShareButton.Get(), false);
        Show(TopBar.Get(), true);
    }
}

// Lowers the play button from ButtonsY (374) to 0 while an object is edited; OnCompleteEditing
// slides it back if the room is still incomplete.
void RoomSceneController::OnObjectSelected(const EditPointSelectedSignal*) {
    SlideY(PlayButton.Get(), 0.0f, PlayMoveSeconds);
}

void RoomSceneController::OnCompleteEditing() {
    if (!RoomsDataModel || !RoomsDataModel->IsCurrentRoomComplete()) {
        SlideY(PlayButton.Get(), ButtonsY, PlayMoveSeconds);
        return;
    }
    // Switches to the finished layout first, which also puts both buttons at height ButtonsY, so
    // the slides below only have to change x. The caption and buttons are then hidden again until
    // the chest has been asked for.
    CheckState();
    Show(ShareText.Get(), false);
    Show(SkipButton.Get(), false);
    Show(ShareButton.Get(), false);
    OpenGiftChest();
    Show(ShareText.Get(), true);
    // The buttons slide in behind the chest; nothing waits for it.
    MoveX(ShareButton.Get(), SlideInFrom);
    // The jump to the start comes before the slide: Share travels from 1180 to 274 and Skip,
    // mirrored, from -1180 to -274, both in 0.6 seconds.
    SlideX(ShareButton.Get(), ShareX, SlideInSeconds);
    Show(ShareButton.Get(), true);
    MoveX(SkipButton.Get(), -SlideInFrom);
    SlideX(SkipButton.Get(), SkipX, SlideInSeconds);
    Show(SkipButton.Get(), true);
}

// A missing popup manager and a popup that does not open end the same way: an error is logged and
// the caller carries on with the finished layout.
void RoomSceneController::OpenGiftChest() {
    auto* manager = Cube::Popups::PopupsManager::Instance.Get();
    auto* chest = manager ? manager->Show<Cube::Popups::Gift::ChestPopup>() : nullptr;
    if (!chest) {
        engine::Log::Error("[Room] The gift chest could not be opened; the finished room pays no chest");
        return;
    }
    chest->SetupChest(Cube::Popups::Gift::ChestType::LEVEL_CHEST);
}

void RoomSceneController::RoomsDataModelOnModelUpdated(DataModel::RoomsDataModel&) {}

void RoomSceneController::OnGamePressed() {
    if (!SignalBus) return;
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    SignalBus->Fire(TutorialTrigger(RoomTutorialTrigger::PlayCore));
    SignalBus->Fire<Cube::Signals::ShowCoreSceneSignal>();
}

void RoomSceneController::OnSkipPressed() {
    if (!SignalBus || !RoomsDataModel) return;
    // A second press during the fade would move past a room the player never saw.
    if (skipped) return;
    skipped = true;
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    // The model must move on before the scene is requested, since a starting room scene builds
    // whichever room the model names as current.
    RoomsDataModel->UpgradeRoom();
    SignalBus->Fire<Cube::Signals::ShowRoomSceneSignal>();
}

void RoomSceneController::OnSharePressed() {
    if (sharing.IsRunning()) return;  // one picture at a time
    sharing = engine::StartRoutine(this, ShareScreenshot());
}

// The file name must contain "{0}": without it find returns npos and replace throws
// std::out_of_range.
std::string RoomSceneController::SharePath(int roomId) {
    std::string name = ShareFileName;
    name.replace(name.find("{0}"), 3, std::to_string(roomId));
    return (std::filesystem::path(engine::Application::TemporaryCachePath()) / name).string();
}

std::string RoomSceneController::StoreUrl() const {
    return StoreHost + "/store/apps/details?id=" + engine::Application::Identifier();
}

// Hides the caption and buttons, waits for the frame to end so that the pixels read back are drawn
// without them, writes the picture to a file and hands its path to the share sheet.
engine::Routine RoomSceneController::ShareScreenshot() {
    // Out of the picture.
    Show(ShareText.Get(), false);
    Show(SkipButton.Get(), false);
    Show(ShareButton.Get(), false);
    co_await engine::WaitForEndOfFrame();

    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    const std::string path = SharePath(RoomsDataModel ? RoomsDataModel->GetCurrentRoomID() : 0);
    // The picture lives only inside this block; from here on the file stands for it. The folder is
    // ensured before the write that needs it.
    bool written = false;
    {
        const engine::Image picture = engine::ScreenCapture::ReadScreenPixels(0, 0, width, height);
        engine::Paths::EnsureDirectory(std::filesystem::path(path).parent_path());
        written = engine::WritePng(picture, path);
    }
    // Shown whether or not the write worked: Skip and Share stay hidden after the capture, so an
    // early return below would otherwise leave the player without a button.
    Show(NextButton.Get(), true);
    if (!written) {
        engine::Log::Error("[Room] The screenshot could not be written to " + path + "; nothing is shared");
        co_return;
    }
    engine::ShareSheet* sheet = engine::ShareSheet::Current();
    if (!sheet) {
        engine::Log::Error("[Room] No share sheet; the screenshot stays at " + path);
        co_return;
    }
    // The result callback captures nothing, so it does not depend on this controller still
    // existing when the player finishes sharing.
    sheet->Share({ShareSubject, ShareMessage, StoreUrl(), path},
                 [](engine::ShareResult result, const std::string& target) {
                     engine::Log::Info("Share result: " + std::string(engine::ToString(result)) +
                                       ", selected app: " + target);
                 });
}

}  // namespace Room
