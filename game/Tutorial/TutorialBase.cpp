/*
 * Moves objects onto the tutorial layer by reparenting them, and keeps a record of each one's
 * former parent so it can be sent back. BringToFront switches the layer on and records the object;
 * BringToBack uses up that record and, once no living object is left, switches the layer off with
 * its arrows and tip. ShowArrow expects an object that was lifted first. The fade is separate:
 * only Lock and Unlock touch it.
 */
#include "game/Tutorial/TutorialBase.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/Boot/Services.h"
#include "game/Tutorial/LessonTipLog.h"
#include "game/Tutorial/TutorialArrow.h"
#include "game/Tutorial/TutorialTip.h"

namespace Tutorial {

void TutorialBase::Awake() {
    SignalBus = Services::SignalBus.get();
}

// After this, BringToBack finds no record for an object lifted earlier and only warns, so return
// such objects before setting up again.
void TutorialBase::SetupTutorial() {
    // Objects lifted before are forgotten, not returned.
    settings.clear();
    HideTip();
    HideArrow();
    HideTip();
}

void TutorialBase::Lock(float transparency) {
    if (!Fade) {
        engine::Log::Error("TutorialBase: the layer has no fade; nothing blocks the screen");
        return;
    }
    Fade->SetEnabled(true);
    // The colour is read back first so that only its alpha changes and the tint set in the scene
    // stays.
    glm::vec4 colour = Fade->Color();
    colour.a = transparency;
    Fade->SetColor(colour);
}

void TutorialBase::Unlock() {
    if (Fade) Fade->SetEnabled(false);
}

std::vector<TutorialBase::Lifted>::iterator TutorialBase::Find(const engine::GameObject* object) {
    // The const cast picks the other overload; without it this one would call itself forever. The
    // offset then turns the const iterator into a mutable one.
    const auto found = std::as_const(*this).Find(object);
    return settings.begin() + (found - settings.cbegin());
}

// Matches by life block, and only while the recorded object is alive, so the record of a destroyed
// object is never found.
std::vector<TutorialBase::Lifted>::const_iterator TutorialBase::Find(const engine::GameObject* object) const {
    const void* key = object ? object->Life().get() : nullptr;
    return std::find_if(settings.begin(), settings.end(),
                        [key](const Lifted& l) { return l.key == key && l.object; });
}

bool TutorialBase::IsLifted(const engine::GameObject* object) const {
    return object && Find(object) != settings.end();
}

// Records of destroyed objects may still sit in the list, so its size can be larger than this
// count.
std::size_t TutorialBase::LiftedCount() const {
    return static_cast<std::size_t>(
        std::count_if(settings.begin(), settings.end(), [](const Lifted& l) { return bool(l.object); }));
}

void TutorialBase::BringToFront(engine::GameObject* object) {
    if (!object) {
        engine::Log::Warning("TutorialBase: nothing to lift onto the tutorial layer");
        return;
    }
    GetGameObject()->SetActive(true);
    // A second lift keeps the parent it came from, so the object can still go home.
    if (Find(object) == settings.end()) {
        // Records of destroyed objects are dropped here, and the parent is noted before SetParent
        // below replaces it with the layer.
        std::erase_if(settings, [](const Lifted& l) { return !l.object; });
        settings.push_back({object, object->Life().get(), {object->GetTransform()->GetParent()}});
    }
    object->GetTransform()->SetParent(GetTransform(), true);
    object->GetTransform()->SetAsLastSibling();
}

void TutorialBase::BringToBack(engine::GameObject* object) {
    auto it = Find(object);
    if (it == settings.end()) {
        engine::Log::Warning(
            "TutorialBase: GameObject:" + (object ? object->GetName() : std::string("null")) +
            " is not on the tutorial layer; nothing to return");
        return;
    }
    // Copied out because the erase on the next line invalidates the iterator.
    const engine::Ref<engine::Transform> parent = it->settings.parent;
    settings.erase(it);
    // A parent gone meanwhile leaves the object where it is rather than loose at the scene's root.
    if (parent)
        object->GetTransform()->SetParent(parent.Get(), true);
    else
        engine::Log::Warning("TutorialBase: the former parent of " + object->GetName() +
                             " is gone; it stays on the layer");
    // Counts living objects, not records: with A and B lifted and B destroyed, returning A closes
    // the layer, and the clear drops B's leftover record.
    if (LiftedCount() == 0) {
        settings.clear();
        SetArrowsActive(false);
        GetGameObject()->SetActive(false);
        if (TutorialTip) TutorialTip->HideTip();
    }
}

void TutorialBase::ShowArrow(engine::GameObject* object, ArrowType arrowType) {
    // Both go off before any check, so at most one arrow shows, and a null object leaves none.
    SetArrowsActive(false);
    const engine::Ref<engine::Transform>& arrow = arrowType == ArrowType::Left ? ArrowLeft : ArrowRight;
    if (!object) {
        engine::Log::Warning("TutorialBase: no object to point an arrow at");
        return;
    }
    if (Find(object) == settings.end())
        engine::Log::Warning("GameObject:" + object->GetName() + " not added on tutorial layer!");
    if (!arrow) return;
    // The arrow has to be active before its tip is logged below, because TipScreenPoint gives
    // nothing for a hidden one.
    arrow->GetGameObject()->SetActive(true);
    arrow->SetAsLastSibling();
    // Must come before PointAt, which places the picture relative to where the root stands now.
    arrow->SetPosition(object->GetTransform()->Position());
    if (auto* pointer = arrow->GetGameObject()->GetComponent<TutorialArrow>()) {
        pointer->PointAt(*object);
        LogLessonTip("arrow", pointer->TipScreenPoint(), *object);
    }
}

std::optional<glm::vec2> TutorialBase::ArrowTipScreenPoint() const {
    for (const engine::Ref<engine::Transform>& arrow : {ArrowLeft, ArrowRight}) {
        // Active in hierarchy also takes in the layer itself: while that is off, no tip is
        // reported even if an arrow's own flag is on.
        if (!arrow || !arrow->GetGameObject()->ActiveInHierarchy()) continue;
        if (const auto* pointer = arrow->GetGameObject()->GetComponent<TutorialArrow>())
            return pointer->TipScreenPoint();
    }
    return std::nullopt;
}

void TutorialBase::HideArrow() {
    SetArrowsActive(false);
}

void TutorialBase::SetArrowsActive(bool active) {
    if (ArrowLeft) ArrowLeft->GetGameObject()->SetActive(active);
    if (ArrowRight) ArrowRight->GetGameObject()->SetActive(active);
}

void TutorialBase::ShowTip(int value) {
    if (TutorialTip) TutorialTip->SetTip(value);
}

void TutorialBase::HideTip() {
    if (TutorialTip) TutorialTip->HideTip();
}

}  // namespace Tutorial
