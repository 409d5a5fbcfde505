/*
 * Fills either the prize panel or the ladder of rival rows on each show and, for the ladder, plays
 * the player's climb. Show calls Setup, whose delayed call leads through ProcessRating and
 * LevelBoostStep to the ScrollRating routine. CurrentRatingPlace carries the old place to that
 * routine, while NeedShowRatingAnimation and HasRatingAward tell the later steps which panel was
 * set up. The boost reaches the model before the scroll starts, so the animation only shows a
 * change already made. The prize is paid in OnContinuePressed, from the tiles built for the panel.
 */
#include "game/Popups/Rating/RatingPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/Boot/Utils.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Rating/RatingDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Rating/RatingAwardItem.h"
#include "game/Popups/Rating/RatingLadder.h"
#include "game/Popups/Rating/RatingListItem.h"
#include "game/Popups/Rating/SelfRatingListItem.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Cube::Popups::Rating {

namespace {

// The two delays add up: the level boost comes 0.8 s after Setup.
constexpr float kProcessDelay = 0.3f;
constexpr float kBoostDelay = 0.5f;
constexpr float kSelfScale = 1.15f;
constexpr float kSettleSeconds = 1.0f;

void SetY(engine::ui::RectTransform* rect, float y) {
    if (rect) rect->SetAnchoredPosition({0.0f, y});
}

// A missing rect reads as 0, which is above RecycleBelowY, so such a row is never recycled.
float GetY(engine::ui::RectTransform* rect) {
    return rect ? rect->AnchoredPosition().y : 0.0f;
}

}  // namespace

void RatingPopup::Awake() {
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
    RatingDataModel = Services::RatingDataModel.get();
    // The same configuration the model reads.
    if (Services::GameMeta) ratingSettings = Services::GameMeta->RatingSettings;
    if (!SignalBus || !GameDataModel || !RatingDataModel)
        engine::Log::Error("RatingPopup: the boot services are missing; the ladder shows nothing");
}

void RatingPopup::Show() {
    Popup::Show();
    Setup();
}

// Three cases: a finished period with a prize shows the prize, a finished one without a prize is
// reset and shows the ladder, and a running one shows the ladder directly.
void RatingPopup::Setup() {
    if (!RatingDataModel) return;
    auto* model = RatingDataModel;
    if (model->RatingIsComplete() && model->IsHasPrize()) {
        if (TimerText) TimerText->SetText("Finished");
        CurrentRatingPlace = model->GetRatingPlace();
        if (RatingPanel) RatingPanel->SetActive(false);
        if (PrizePanel) PrizePanel->SetActive(true);
        HasRatingAward = true;
        // An earlier ladder show must not boost and scroll behind the prize.
        NeedShowRatingAnimation = false;
        SetupPrizePanel();
    } else {
        HasRatingAward = false;
        // Must precede the reads below, so that the timer and the place are those after the reset.
        if (model->RatingIsComplete()) model->ResetWeekRating();
        if (TimerText) TimerText->SetText(::Utils::TimestampToDDHHString(model->RatingDuration()));
        if (RatingPanel) RatingPanel->SetActive(true);
        if (PrizePanel) PrizePanel->SetActive(false);
        // Applied before the place is read: the ladder opens on the lowered standing, and the
        // level boost then scrolls on from there.
        model->ApplyNegativeBoost();
        CurrentRatingPlace = model->GetRatingPlace();
        PrepareRating(CurrentRatingPlace);
        NeedShowRatingAnimation = true;
    }
    // The call is scheduled for the prize panel too; there ProcessRating stops at the cleared
    // flag.
    engine::Ref<RatingPopup> self(this);
    engine::Tween::DelayedCall(
        kProcessDelay,
        [self] {
            if (self) self->ProcessRating();
        },
        true)
        .SetLink(this);
}

void RatingPopup::SetupPrizePanel() {
    if (AwardsContainer) {
        // Copied first, because detaching a child changes the list being walked.
        std::vector<engine::Transform*> children(AwardsContainer->Children().begin(),
                                                 AwardsContainer->Children().end());
        for (engine::Transform* child : children) {
            child->SetParent(nullptr, false);
            engine::Object::DestroyImmediate(child->GetGameObject());
        }
    }
    // Cleared ahead of the early return, so ApplyRatingAward can only pay tiles built in this
    // pass.
    RatingAwardItems.clear();
    if (!RatingDataModel || !AwardsContainer || !AwardSample) {
        engine::Log::Error("RatingPopup: the prize panel has no container or award sample");
        return;
    }
    for (const auto& award : RatingDataModel->GetAwards().Awards) {
        engine::GameObject* tile = engine::Prefabs::Instantiate(AwardSample, AwardsContainer.Get());
        auto* item = tile ? tile->GetComponent<::Popups::Victory::RatingAwardItem>() : nullptr;
        if (!item) {
            engine::Log::Error("RatingPopup: the award sample builds no award tile");
            continue;
        }
        RatingAwardItems.emplace_back(item);
        item->SetupAward(award);
    }
    if (auto* rect = AwardsContainer->GetGameObject()->GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The player's row stands at one of two heights while the rivals move past it. Half a row is the
// integer 141 / 2 = 70, so its centre lies at -70 on first place and at -(141 + 70) = -211 on any
// other.
void RatingPopup::PlaceSelf(int place) {
    if (!selfItem) return;
    selfItem->GetGameObject()->SetActive(true);
    selfItem->SetupRatingPlace(place);
    SetY(selfItem->Rect(), Ladder::SelfY(place));
}

// Numbers the rows downwards from the highest place. For place 10 the first row gets 14 at y (9 -
// 14) * 141 = -705, place 9 lies at 0, and the row at -141 is in the slot the player's row covers.
void RatingPopup::PrepareRating(int currentPlace) {
    PlaceSelf(currentPlace);
    int place = Ladder::PreparedTopPlace(currentPlace);
    for (const auto& item : ratingItems) {
        if (!item) continue;
        item->SetupRatingPlace(place);
        // The flag is drawn before the name.
        auto flag = GetRandomUserFlag();
        // Drawn inside this call, the flag and the name would come in no fixed order, since C++
        // does not set the order in which arguments are evaluated.
        item->SetupUser(std::move(flag), GetRandomUserName());
        SetY(item->Rect(), Ladder::PreparedY(currentPlace, place));
        --place;
    }
}

void RatingPopup::ProcessRating() {
    if (!NeedShowRatingAnimation) return;
    engine::Ref<RatingPopup> self(this);
    engine::Tween::DelayedCall(
        kBoostDelay,
        [self] {
            if (self) self->LevelBoostStep();
        },
        true)
        .SetLink(this);
}

void RatingPopup::LevelBoostStep() {
    if (!RatingDataModel) return;
    RatingDataModel->ApplyLevelBoost();
    const int newPlace = RatingDataModel->GetRatingPlace();
    // A Continue before the boost keeps the stored boost; a closed popup has nothing to scroll.
    if (GetGameObject()->ActiveInHierarchy())
        engine::StartRoutine(this, ScrollRating(CurrentRatingPlace, newPlace));
    else
        engine::Log::Info("RatingPopup: closed before the scroll; the boost is kept");
    // Updated last: the routine above needs the place from before the boost.
    CurrentRatingPlace = newPlace;
}

// Lifts the player's row, scrolls the rivals past it, opens a gap at the new place and sets the
// row down. From place 10 to 5, ScrollFor gives m = 4, top = 16 and height = 141 * (16 - 4 - 5) =
// 987.
engine::Routine RatingPopup::ScrollRating(int currentPlace, int newPlace) {
    const Ladder::Scroll scroll = Ladder::ScrollFor(currentPlace, newPlace);
    PlaceSelf(currentPlace);
    if (selfItem)
        engine::Tween::Scale(engine::Ref<engine::Transform>(selfItem->GetTransform()), kSelfScale,
                             kSettleSeconds)
            .SetEase(engine::Ease::OutBounce)
            .SetUpdate(true);

    int lastShowedPlace = scroll.top;
    int place = scroll.top;
    // The first row starts at -705, just where PrepareRating put it, so the rows take new numbers
    // without jumping.
    for (const auto& item : ratingItems) {
        if (!item) continue;
        item->SetupRatingPlace(place);
        SetY(item->Rect(), Ladder::ScrollY(scroll, place, 0.0f));
        lastShowedPlace = place;
        --place;
    }

    // From places 1 and 2 there is no timed scroll: the new number is set at once, and the slot
    // tweens below make the whole move.
    if (currentPlace >= 3) {
        float elapsed = 0.0f;
        while (true) {
            elapsed += engine::Time::UnscaledDeltaTime();
            // A long frame must not carry the ease past its end, where it falls back.
            const float t = std::clamp(elapsed / Ladder::ScrollSeconds, 0.0f, 1.0f);
            const float eased = engine::EvaluateEase(engine::Ease::InOutQuart, t);
            const float offset = scroll.height * eased;
            // Truncated, not rounded: halfway from 10 to 5 the value is 7.5 and the row shows 7.
            if (selfItem)
                selfItem->SetupRatingPlace(static_cast<int>(std::trunc(
                    static_cast<float>(currentPlace) + static_cast<float>(newPlace - currentPlace) * eased)));
            // The refs are tested on every pass, because a row may be destroyed while the routine
            // waits for the next frame.
            for (const auto& item : ratingItems) {
                if (!item) continue;
                // The y tested is the one set on the previous pass. Recycling only renumbers the
                // row: a smaller place makes ScrollY below return a position higher up. With eight
                // rows numbered 16 to 9, the first one recycled becomes 8.
                if (GetY(item->Rect()) < Ladder::RecycleBelowY) {
                    --lastShowedPlace;
                    auto flag = GetRandomUserFlag();
                    item->SetupUser(std::move(flag), GetRandomUserName());
                    item->SetupRatingPlace(lastShowedPlace);
                }
                SetY(item->Rect(), Ladder::ScrollY(scroll, item->place, offset));
            }
            // Tested after the rows are placed, so the last pass runs with t = 1 and leaves them
            // at the full height.
            if (elapsed >= Ladder::ScrollSeconds) break;
            co_await engine::NextFrame();
        }
    } else if (selfItem) {
        selfItem->SetupRatingPlace(newPlace);
    }

    // Every row goes to its slot, not only those the player passes, so no slot above the player stays
    // empty.
    for (const auto& item : ratingItems) {
        if (!item) continue;
        // Makes room for the player: with new place 5 and m = 4, row 4 stays at 0, while row 5
        // becomes 6 and slides from -141 to -282, leaving the slot at -141 free.
        if (item->place >= newPlace) item->SetupRatingPlace(item->place + 1);
        if (auto* rect = item->Rect())
            engine::ui::UITween::AnchorPosY(rect, Ladder::SlotY(scroll, item->place), Ladder::ShiftSeconds)
                .SetUpdate(true);
    }
    // The routine waits out the slide, so the player's row settles only once the gap is open.
    co_await engine::WaitForSecondsRealtime(Ladder::ShiftSeconds);

    if (selfItem) {
        engine::Tween::Scale(engine::Ref<engine::Transform>(selfItem->GetTransform()), 1.0f, kSettleSeconds)
            .SetEase(engine::Ease::OutBounce)
            .SetUpdate(true);
        // The row has stood at the second slot if it came from a lower place; reaching first place
        // lifts it from -211 to -70.
        if (selfItem->place == 1)
            if (auto* rect = selfItem->Rect())
                engine::ui::UITween::AnchorPosY(rect, Ladder::SelfTopY, kSettleSeconds)
                    .SetEase(engine::Ease::OutBounce)
                    .SetUpdate(true);
    }
}

// Pays from the tiles rather than the model's award list, so that each tile's Multiplier counts: a
// Count of 50 with Multiplier 2 adds 100.
void RatingPopup::ApplyRatingAward() {
    if (!GameDataModel) return;
    for (const auto& tile : RatingAwardItems) {
        if (!tile) continue;
        const int amount = tile->Multiplier * tile->AwardItem.Count;
        switch (tile->AwardItem.Type) {
            case DataModel::AwardType::COIN:
                GameDataModel->AddCoins(amount);
                break;
            case DataModel::AwardType::HINT:
                GameDataModel->AddHints(amount);
                break;
            case DataModel::AwardType::UNDO:
                GameDataModel->AddUndos(amount);
                break;
        }
    }
}

void RatingPopup::OnContinuePressed() {
    if (SignalBus) SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    engine::Log::Info("OnContinuePressed");
    if (HasRatingAward) {
        // The awards and the new period are saved together: a crash between them must neither lose the
        // awards nor let the same place pay twice.
        engine::PrefsTransaction collect;
        // Paid before the reset, which starts the new period; the transaction ends with this
        // block, before the popup is hidden.
        ApplyRatingAward();
        if (RatingDataModel) RatingDataModel->ResetWeekRating();
    }
    if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

// Returns null when no name is drawn or no sprite is listed under it; only the second case is
// logged here.
std::shared_ptr<engine::Sprite> RatingPopup::GetRandomUserFlag() const {
    const std::string name = DataModel::RatingSettings::PickRandom(ratingSettings.Flags, "Flags");
    if (name.empty()) return nullptr;
    const auto found = FlagSprites.find(name);
    if (found == FlagSprites.end()) {
        engine::Log::Warning("RatingPopup: no picture for the flag '" + name + "'");
        return nullptr;
    }
    return found->second;
}

std::string RatingPopup::GetRandomUserName() const {
    return DataModel::RatingSettings::PickRandom(ratingSettings.Names, "Names");
}

}  // namespace Cube::Popups::Rating
