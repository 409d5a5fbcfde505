/*
 * Puts up a card with a single button and ties it to the signal bus. BuildRoomsStandIn creates the
 * canvas, the card and the component, and hands the button to that component. When the component
 * starts, it copies the player's current level into the rooms model and then fires
 * LoadingCompleteSignal. A press fires a click sound and then the signal that asks for the core
 * scene, so both steps reach the rest of the game only through Services::SignalBus.
 */
#include "game/Scenes/RoomsStandIn.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Scenes/UiLayout.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace game {

void RoomsStandIn::Start() {
    // As the room scene does at each start: the victory popup counts levels from this visit.
    auto* rooms = Services::RoomsDataModel.get();
    // If the model, its LastVisitLevel or the game data is absent, the visit goes unrecorded, but
    // the signal below is still fired.
    if (rooms && rooms->LastVisitLevel && Services::GameDataModel)
        rooms->LastVisitLevel->SetValue(Services::GameDataModel->level);
    // Nothing else here sets the scene up: uncover it at once.
    if (auto* bus = Services::SignalBus.get()) bus->Fire(Cube::Signals::LoadingCompleteSignal{});
}

void RoomsStandIn::OnPlayPressed() {
    if (PlayButton) PlayButton->SetEnabled(false);  // one scene load per press
    auto* bus = Services::SignalBus.get();
    if (!bus) return;
    bus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    bus->Fire<Cube::Signals::ShowCoreSceneSignal>();
}

engine::ui::Button* BuildRoomsStandIn(engine::Scene& scene, const SceneOverlays& overlays) {
    (void)overlays;
    const PopupKit kit = PopupKit::Load();
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("RoomsCanvas");
    engine::ui::Image* card = kit.Panel("Rooms", canvas->GetTransform(), {800, 600});
    // No anchor is passed, so the offset counts from the card's centre: the title's pivot sits 150
    // above the middle of the 800 x 600 card.
    engine::ui::Text* title =
        CreateLabel("Title", card->GetTransform(), "Rooms", 80.0f, {700, 120}, {0, 150});
    title->SetColor(KitInk);
    KitButton play =
        kit.Button("PlayButton", card->GetTransform(), {460, 160}, KitButtonStyle::Green, "Play", {0, -120});
    engine::GameObject* object = scene.CreateGameObject("RoomsStandIn");
    auto* standIn = object->AddComponent<RoomsStandIn>();
    standIn->PlayButton = engine::Ref<engine::ui::Button>(play.button);
    // The listener keeps a Ref and tests it, so a press that arrives after the component is
    // destroyed does nothing.
    play.button->OnClick().AddListener([self = engine::Ref<RoomsStandIn>(standIn)] {
        if (self) self->OnPlayPressed();
    });
    return play.button;
}

}  // namespace game
