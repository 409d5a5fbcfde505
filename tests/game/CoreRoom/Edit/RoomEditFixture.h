/*
 * Sets up a small game with known prices and awards, then lets tests tap through an edit and read
 * what it did. RoomEditMeta supplies the configuration, BootRoomEditGame starts the services on
 * it, and LoadRoomEditStage builds the scene and fills a RoomEditStage with pointers into it; that
 * order matters, since the stage reads the booted services. RoomEditScene joins these steps in
 * StartStage and records sounds, tutorial triggers and finished edits from the signal bus. Tests
 * that need their own engine, for example to restart on saved data, call the free functions
 * directly.
 */
#pragma once
// The room scene's colouring parts on a small stage of their own: the boot objects, the overlays with the
// not-enough-stars, settings and gift chest popups, one edit point per object of the current room, the colour
// panel, the top bar and the play button, built by the game's own builders. Taps go through real hit-testing.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/Ads/AdsService.h"
#include "game/CoreRoom/ColorPanel/ColorPanelColorSample.h"
#include "game/CoreRoom/ColorPanel/SelectObjectColorPanel.h"
#include "game/CoreRoom/EditPoint/EditObjectPoint.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/Signals/RoomEditSignals.h"
#include "game/CoreRoom/Tutorial/RoomTutorialTrigger.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/Chest/ChestPopup.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/SettingsPopupBuilder.h"
#include "game/Scenes/Popups/SmallPopupsBuilder.h"
#include "game/Scenes/Rooms/ChestPopupBuilder.h"
#include "game/Scenes/Rooms/ColorPanelBuilder.h"
#include "game/Scenes/Rooms/EditPointPrefab.h"
#include "game/Scenes/Rooms/RoomTopBarBuilder.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"
#include "tests/game/Boot/BootFixture.h"
#include "tests/game/Popups/PopupFlow.h"

namespace testing_game {

// `colors` is taken by value and moved into the settings. Its order matters, because a colour is
// picked and stored by its index in this list.
inline Room::RoomObjectSettings RoomObject(int price, std::vector<glm::vec4> colors, glm::vec3 point) {
    Room::RoomObjectSettings o;
    o.Price = price;
    o.Colors = std::move(colors);
    o.EditPointPosition = point;
    return o;
}

// Room 0: a sofa of 50 (four colours, the last one see-through), a lamp of 100 and a rug of 150; room 1: two
// objects. The level chest gives 200 coins first, then 3 hints.
inline std::shared_ptr<GameMeta> RoomEditMeta() {
    // Starts from the common test configuration and replaces its rooms and chests; the other
    // settings stay as TestMeta gives them.
    auto meta = TestMeta();
    // `glass` is the one colour with an alpha below 1, which lets tests tell a configured alpha
    // from one the panel sets.
    const glm::vec4 red{0.9f, 0.2f, 0.2f, 1.0f}, green{0.2f, 0.8f, 0.3f, 1.0f}, blue{0.2f, 0.3f, 0.9f, 1.0f},
        glass{0.6f, 0.8f, 1.0f, 0.5f};
    Room::RoomSettings first;
    first.RoomID = 0;
    // Prices rise by 50 from object to object, so a balance such as 120 pays for the first two and
    // not the third.
    first.RoomObjectSettings = {RoomObject(50, {red, green, blue, glass}, {-2, 1, 0}),
                                RoomObject(100, {red, green, blue}, {0, 2, 0}),
                                RoomObject(150, {red, green, blue}, {2, -1, 0})};
    Room::RoomSettings second;
    second.RoomID = 1;
    second.RoomObjectSettings = {RoomObject(40, {red, blue}, {0, 0, 0}),
                                 RoomObject(60, {red, blue}, {1, 0, 0})};
    meta->RoomsSettings = {first, second};
    using namespace Cube::Popups::Gift;
    ChestSettings chest;
    chest.Type = ChestType::LEVEL_CHEST;
    chest.OpenedChest = "chest_level_open";
    chest.ClosedChest = "chest_level_closed";
    chest.FirstAward = {ChestSettings::ChestAwardType::COINS, 200, "icon_coins"};
    // A single entry, so a draw from the list has one possible outcome.
    chest.ChestAwards = {{ChestSettings::ChestAwardType::HINT, 3, "icon_hint"}};
    // Holds the level chest alone; a request for another ChestType finds no settings.
    meta->ChestSettings = {chest};
    return meta;
}

// Plain pointers into the loaded scene, which owns the objects. They are good for as long as that
// scene is.
struct RoomEditStage {
    // Position i holds the point whose ObjectIndex is i.
    std::vector<Room::EditObjectPoint*> points;
    game::ColorPanelParts panel;
    game::RoomTopBarParts topBar;
    game::RoomPlayButtonParts play;
    Cube::Popups::Gift::ChestPopup* chest = nullptr;
};

// Loads the stage as the scene "SceneRooms" on a booted engine and lifts the loading overlay.
inline RoomEditStage* LoadRoomEditStage(engine::testing::HeadlessEngine& engine, RoomEditStage& stage) {
    // The builder keeps `stage` by reference, so the caller's object has to outlive any load of
    // this scene. It also reads GameMeta and RoomsDataModel, so the game must be booted first.
    engine.Scenes().RegisterScene("SceneRooms", [&stage](engine::Scene& scene) {
        // Cleared on each load; otherwise points would be added behind pointers from an earlier
        // scene.
        stage = {};
        const game::SceneOverlays overlays = game::BuildSceneOverlays(scene);
        const game::PopupKit kit = game::PopupKit::Load();
        game::BuildNotEnoughStarPopup(overlays, kit);
        game::BuildSettingsPopup(overlays, kit);
        stage.chest = game::BuildChestPopup(overlays, kit);
        engine::ui::Canvas* canvas = engine::ui::CreateCanvas("RoomCanvas");
        engine::Transform* c = canvas->GetTransform();
        engine::ui::RectTransform* points =
            engine::ui::CreateUIObject("EditPointsContainer", c, {1080, 1920});
        // Registered before the loop below instantiates the prefab by its name.
        game::RegisterEditPointPrefab();
        const auto& rooms = Services::GameMeta->RoomsSettings;
        const int room = Services::RoomsDataModel->GetCurrentRoomIndex();
        // A negative room index means no current room and gives no points. The test comes before
        // the cast, which would turn -1 into a huge index.
        const std::size_t count =
            room >= 0 ? rooms[static_cast<std::size_t>(room)].RoomObjectSettings.size() : 0;
        for (std::size_t i = 0; i < count; ++i) {
            auto* point = engine::Prefabs::Instantiate<Room::EditObjectPoint>(game::kEditPointPrefab,
                                                                              points->GetTransform());
            point->ObjectIndex = static_cast<int>(i);
            // Spreads the points 300 apart at the same height: x is -300, 0 and 300 for the three
            // objects of room 0.
            game::Place(point, {-300.0f + 300.0f * static_cast<float>(i), 200.0f});
            stage.points.push_back(point);
        }
        stage.panel = game::BuildColorPanel(c, kit);
        stage.topBar = game::BuildRoomTopBar(c, kit);
        stage.play = game::BuildRoomPlayButton(c, kit);
    });
    engine.LoadSceneNow("SceneRooms");
    // Lifts the loading overlay, which would otherwise lie in the way of taps that go through
    // hit-testing. The second that follows gives it time to go.
    Services::SignalBus->Fire(Cube::Signals::LoadingCompleteSignal{});
    engine.Advance(1.0);
    return &stage;
}

// The boot scene with `meta`, as BootedGame boots it.
inline void BootRoomEditGame(engine::testing::HeadlessEngine& engine, std::shared_ptr<const GameMeta> meta) {
    // The lambda holds its own shared_ptr, so the configuration lives as long as the registered
    // scene builder.
    engine.Scenes().RegisterScene("GameScene",
                                  [meta](engine::Scene& scene) { game::BuildBootObjects(scene, meta); });
    engine.LoadSceneNow("GameScene");
}

// Base for tests on the small stage. StartStage is called before any other helper, as these use
// the services and the pointers in `stage`.
class RoomEditScene : public BootedGame {
  protected:
    using BootedGame::Count;

    // The recorders go before the services do: Shutdown may still fire.
    ~RoomEditScene() override {
        // The bus is tested first because the destructor also runs for a test that did not call
        // StartStage. All recorders are registered under `this`, so one call removes them before
        // the vectors they write to are destroyed.
        if (Services::SignalBus) Services::SignalBus->UnsubscribeAll(this);
    }

    // The advertising SDK set up, and a video ready.
    [[nodiscard]] bool WaitForVideo() {
        // Needs booted services, so it comes after StartStage.
        Services::AdsService->Setup({});
        for (int i = 0; i < 600 && !Services::AdsService->HasRewardedVideo(); ++i) engine.Step();
        // Asked once more after the loop, so running out of the 600 steps returns false instead of
        // passing as ready.
        return Services::AdsService->HasRewardedVideo();
    }

    // Boots, then loads the stage with the current room's points; the loading overlay is lifted.
    void StartStage(std::shared_ptr<const GameMeta> meta = RoomEditMeta()) {
        // Boot comes first because it provides the signal bus. The recorders follow before the
        // stage loads, so signals fired during the load are recorded too; tests therefore compare
        // counts before and after an action.
        Boot(meta);
        RecordSignals();
        LoadRoomEditStage(engine, stage);
    }

    void RecordSignals() {
        Bus().Subscribe<Sounds::Signals::PlaySoundSignal>(
            this, std::function<void(const Sounds::Signals::PlaySoundSignal*)>(
                      [this](const Sounds::Signals::PlaySoundSignal* s) { sounds.push_back(s->Name); }));
        Bus().Subscribe<Room::Tutorial::RoomTutorialTriggerSignal>(
            this, std::function<void(const Room::Tutorial::RoomTutorialTriggerSignal*)>(
                      [this](const Room::Tutorial::RoomTutorialTriggerSignal* s) {
                          triggers.push_back(s->Trigger);
                      }));
        // Counts ended edits whether or not something was bought.
        Bus().Subscribe<Room::CompleteRoomEditingSignal>(this, std::function<void()>([this] { ++editEnds; }));
    }

    // `i` must be below stage.points.size(), which is 3 in room 0. `where` is handed on to Press
    // unchanged, so the caller's place is kept through the helpers.
    bool TapPoint(int i, const engine::testing::Where& where = engine::testing::Where::current()) {
        return Press(
            stage.points[static_cast<std::size_t>(i)]->GetGameObject()->GetComponent<engine::ui::Button>(),
            where);
    }
    // Opens the panel on point `i` and lets it slide in.
    [[nodiscard]] bool OpenPanel(int i,
                                 const engine::testing::Where& where = engine::testing::Where::current()) {
        // A tap that does not land returns at once, without moving the clock.
        if (!TapPoint(i, where)) return false;
        // 0.4 s is enough for the panel to reach ShownY.
        engine.Advance(0.4);
        return true;
    }
    // Gives null for an index without a sample, such as 4 on the sofa with its four colours. The
    // samples belong to the opened panel, so open it first.
    engine::ui::Button* SampleButton(int k) {
        const auto& items = stage.panel.panel->ColorItems();
        if (k < 0 || static_cast<std::size_t>(k) >= items.size() || !items[static_cast<std::size_t>(k)])
            return nullptr;
        return items[static_cast<std::size_t>(k)]
            ->GetGameObject()
            ->GetComponentInChildren<engine::ui::Button>();
    }

    // Adds the difference to the present balance: from 150 to 99 that is -51.
    static void SetCoins(int coins) {
        auto& model = *Services::GameDataModel;
        model.AddCoins(coins - model.GetCoins());
    }
    static int Coins() { return Services::GameDataModel->GetCoins(); }
    static DataModel::RoomsDataModel& Rooms() { return *Services::RoomsDataModel; }
    // Declaring Count here would hide the overloads of BootedGame, which is why the class names
    // them in a using-declaration.
    int Count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    int Count(Room::Tutorial::RoomTutorialTrigger trigger) const {
        return static_cast<int>(std::count(triggers.begin(), triggers.end(), trigger));
    }

    RoomEditStage stage;
    // Names in the order they were played, repeats included, so Count can tell one click from two.
    std::vector<std::string> sounds;
    std::vector<Room::Tutorial::RoomTutorialTrigger> triggers;
    int editEnds = 0;
};

}  // namespace testing_game
