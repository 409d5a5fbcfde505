/*
 * Runs one colour edit from the tap on an edit point to the end of the edit. The tap's signal
 * fixes ObjectIndex, the samples are rebuilt from the room's configuration and the panel slides
 * in. Picking a sample moves SelectedColorIndex and fires a preview, but stores nothing. Apply
 * compares that selection with the stored colour and hands a purchase to the command through the
 * signal bus. Apply and Cancel both slide the panel out and fire CompleteRoomEditingSignal.
 */
#include "game/CoreRoom/ColorPanel/SelectObjectColorPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "game/Boot/Services.h"
#include "game/CoreRoom/ColorPanel/ColorPanelColorSample.h"
#include "game/CoreRoom/Commands/ColorizeObjectSignal.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/Settings/RoomObjectLookup.h"
#include "game/CoreRoom/Settings/RoomSettings.h"
#include "game/CoreRoom/Signals/RoomEditSignals.h"
#include "game/CoreRoom/Tutorial/RoomTutorialTrigger.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/NotEnoughStar/NotEnoughStarPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Room {

using Tutorial::RoomTutorialTrigger;

void SelectObjectColorPanel::Awake() {
    SignalBus = Services::SignalBus.get();
    RoomsDataModel = Services::RoomsDataModel.get();
    GameMeta = Services::GameMeta.get();
    GameDataModel = Services::GameDataModel.get();
    if (SignalBus)
        subscriptions.Add<EditPointSelectedSignal>(&SelectObjectColorPanel::OnObjectSelected);
    else
        engine::Log::Error("SelectObjectColorPanel: no signal bus; the panel never opens");
    _rectTransform = engine::Ref<engine::ui::RectTransform>(engine::ui::RectTransform::Of(GetGameObject()));
    auto* group = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    _group = engine::Ref<engine::ui::CanvasGroup>(
        group ? group : GetGameObject()->AddComponent<engine::ui::CanvasGroup>());
    _group->SetBlocksRaycasts(false);  // it waits below the screen
}

void SelectObjectColorPanel::OnDestroy() {
    subscriptions.Clear();
}

// ObjectIndex has to be set first, because SetupColorsPanel looks up the stored colour, the price
// and the colours by it. The samples are rebuilt before the slide starts, so the panel never comes
// up with the previous object's colours.
void SelectObjectColorPanel::OnObjectSelected(const EditPointSelectedSignal* signal) {
    if (!signal) return;
    ObjectIndex = signal->ObjectIndex();
    SetupColorsPanel();
    Show();
    FireTrigger(RoomTutorialTrigger::ObjectEditPointSelected);
}

// Removes the samples of the last edit but keeps the template, which sits in the same container.
void SelectObjectColorPanel::ClearColors() {
    engine::Transform* container = ColorsContainer.Get();
    if (!container) return;
    engine::GameObject* keep = ColorSample ? ColorSample->GetGameObject() : nullptr;
    engine::GameObject* holder = container->GetGameObject();
    // Counting down keeps the indices still to be visited valid while children are taken out of
    // the holder.
    for (std::size_t i = holder->ChildCount(); i-- > 0;) {
        engine::GameObject* child = holder->ChildAt(i);
        if (!child || child == keep) continue;
        child->GetTransform()->SetParent(nullptr, false);
        engine::Object::DestroyImmediate(child);
    }
    _colorItems.clear();
}

void SelectObjectColorPanel::SetupColorsPanel() {
    ClearColors();
    // -1 stands for an uncoloured object. It equals no sample's index, so no sample starts out
    // marked.
    SelectedColorIndex = RoomsDataModel ? RoomsDataModel->GetColorIndex(ObjectIndex) : -1;
    const RoomObjectSettings* object = CurrentRoomObject(GameMeta, RoomsDataModel, ObjectIndex);
    if (!object) {
        // Logged by the lookup: an empty panel still ends the edit by Apply or Cancel.
        if (PriceLabel) PriceLabel->SetText(" ");
        return;
    }
    if (PriceLabel) PriceLabel->SetText(" " + std::to_string(object->Price) + " ");
    engine::GameObject* templateObject = ColorSample ? ColorSample->GetGameObject() : nullptr;
    if (templateObject) templateObject->SetActive(true);
    _colorItems.clear();
    if (!SampleFactory || !ColorsContainer) {
        engine::Log::Error("SelectObjectColorPanel: no sample template; the panel shows no colours");
    } else {
        // The position in Colors is the colour index used everywhere else. With three colours and
        // a stored index of 1, the samples get 0, 1 and 2, and the second one is marked.
        for (std::size_t k = 0; k < object->Colors.size(); ++k) {
            ColorPanelColorSample* copy = SampleFactory(ColorsContainer.Get());
            if (!copy) continue;
            // The sample holds a Ref to the panel, not a bare pointer, so a press that arrives
            // after the panel is destroyed does nothing.
            copy->colorSelectedAction = [self = engine::Ref<SelectObjectColorPanel>(this)](int index) {
                if (self) self->OnColorSelected(index);
            };
            const int index = static_cast<int>(k);
            copy->SetupColor(index == SelectedColorIndex, index, object->Colors[k]);
            _colorItems.emplace_back(copy);
        }
    }
    // The template shares the container with its copies and would show up as one sample too many
    // if it stayed active.
    if (templateObject) templateObject->SetActive(false);
}

// May run any number of times in one edit. Each press replaces the selection and the preview;
// coins and the stored colour are left alone until Apply.
void SelectObjectColorPanel::OnColorSelected(int colorIndex) {
    if (SignalBus) SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    SelectedColorIndex = colorIndex;
    if (SignalBus) SignalBus->Fire(ColorFittingSignal(ObjectIndex, colorIndex));
    // Every sample is set again, so the mark leaves the old choice without anyone having to
    // remember it.
    for (std::size_t i = 0; i < _colorItems.size(); ++i)
        if (_colorItems[i]) _colorItems[i]->SetSelected(static_cast<int>(i) == SelectedColorIndex);
    FireTrigger(RoomTutorialTrigger::ColorSelected);
}

void SelectObjectColorPanel::OnCancelPressed() {
    if (SignalBus) {
        SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
        SignalBus->Fire<CompleteRoomEditingSignal>();
    }
    Hide();
}

// Whatever happens to the purchase, the edit ends here: the not-enough-stars popup opens while the
// panel slides away, and the player has to tap the point again to retry.
void SelectObjectColorPanel::OnApplyPressed() {
    if (SignalBus) SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    FireTrigger(RoomTutorialTrigger::ObjectColorized);
    // A selection equal to the stored colour costs nothing. That covers an untouched panel over an
    // uncoloured object too, where both values are -1.
    const int stored = RoomsDataModel ? RoomsDataModel->GetColorIndex(ObjectIndex) : -1;
    if (SelectedColorIndex != stored) {
        const RoomObjectSettings* object = CurrentRoomObject(GameMeta, RoomsDataModel, ObjectIndex);
        if (object && GameDataModel) {
            // A balance equal to the price is enough: 30 coins buy an object priced at 30. This
            // check only chooses between popup and purchase; the command charges through UseCoins,
            // which can still refuse.
            if (GameDataModel->GetCoins() < object->Price) {
                auto* manager = Cube::Popups::PopupsManager::Instance.Get();
                if (!manager || !manager->Show<Popups::NotEnoughStarPopup>())
                    engine::Log::Error(
                        "SelectObjectColorPanel: the not-enough-stars popup could not be opened");
            } else if (SignalBus) {
                // The command runs inside this fire, so a successful purchase is already stored
                // when CompleteRoomEditingSignal goes out below.
                SignalBus->Fire(Commands::ColorizeObjectSignal(ObjectIndex, SelectedColorIndex));
            }
        }
    }
    Hide();
    if (SignalBus) SignalBus->Fire<CompleteRoomEditingSignal>();
}

void SelectObjectColorPanel::Show() {
    Slide(ShownY, true);
}

void SelectObjectColorPanel::Hide() {
    Slide(HiddenY, false);
}

// Moves the panel to the anchor height `y`. `announce` is true only for opening, and it decides
// both whether the panel takes taps and whether the tutorial is told.
void SelectObjectColorPanel::Slide(float y, bool announce) {
    // A panel on its way out takes no taps: a second Apply would end the edit twice (and pay a finished
    // room's chest twice), and Play sliding back from under it is pressed through it.
    if (_group) _group->SetBlocksRaycasts(announce);
    engine::ui::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    auto tween = engine::ui::UITween::AnchorPosY(rect, y, SlideSeconds);
    tween.SetEase(engine::Ease::InCubic);
    // The trigger waits for the end of the slide, so the tutorial hears of the panel once it
    // stands in place.
    if (announce)
        tween.OnComplete([self = engine::Ref<SelectObjectColorPanel>(this)] {
            if (self) self->FireTrigger(RoomTutorialTrigger::ColorPanelShowed);
        });
}

void SelectObjectColorPanel::FireTrigger(RoomTutorialTrigger trigger) {
    if (SignalBus) SignalBus->Fire(Tutorial::RoomTutorialTriggerSignal(trigger));
}

}  // namespace Room
