/*
 * Moves objects under a shared content transform on one signal and back to their former parents on
 * another. ParentByObject remembers each lifted object with its old parent, and the divider is
 * active exactly while that list has entries after an update.
 */
#include "game/Fade/FadeService.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Boot/SignalBus.h"
#include "game/Fade/FadeSignals.h"

namespace Fade {

namespace {
std::string NameOf(const engine::Transform* object) {
    return object && object->GetGameObject() ? object->GetGameObject()->GetName() : std::string("(none)");
}
}  // namespace

void FadeService::SetObjects(engine::GameObject* divider, engine::Transform* content) {
    Divider = engine::Ref<engine::GameObject>(divider);
    Content = engine::Ref<engine::Transform>(content);
}

void FadeService::Start() {
    subscriptions.Add(&FadeService::OnTurnOnObject);
    subscriptions.Add(&FadeService::OnTurnOffObject);
    UpdateFade();
}

void FadeService::OnDestroy() {
    subscriptions.Clear();
}

// With a null `object` this can match an entry whose object is gone, so callers must rule null out
// themselves.
auto FadeService::Find(const engine::Transform* object)
    -> std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::Transform>>>::iterator {
    return std::find_if(ParentByObject.begin(), ParentByObject.end(),
                        [object](const auto& entry) { return entry.first.Get() == object; });
}

void FadeService::UpdateFade() {
    // Drops objects destroyed while lifted, which would otherwise keep the divider on.
    std::erase_if(ParentByObject, [](const auto& entry) { return !entry.first; });
    if (Divider) Divider->SetActive(!ParentByObject.empty());
}

void FadeService::OnTurnOnObject(const TurnOnObjectFadeSignal* signal) {
    engine::Transform* object = signal ? signal->Object() : nullptr;
    if (!object) {
        engine::Log::Warning("FadeService: no object to lift");
        return;
    }
    // A second lift would record Content as the old parent, and the object could not be returned.
    if (Find(object) != ParentByObject.end()) {
        engine::Log::Warning("FadeService: object " + NameOf(object) + " already on fade");
        return;
    }
    // The parent has to be read before SetParent changes it.
    ParentByObject.emplace_back(engine::Ref<engine::Transform>(object),
                                engine::Ref<engine::Transform>(object->GetParent()));
    if (Content) object->SetParent(Content.Get(), true);
    UpdateFade();
}

void FadeService::OnTurnOffObject(const TurnOffObjectFadeSignal* signal) {
    engine::Transform* object = signal ? signal->Object() : nullptr;
    auto it = Find(object);
    if (!object || it == ParentByObject.end()) {
        engine::Log::Warning("FadeService: object " + NameOf(object) + " not on fade");
        return;
    }
    // Must come before the erase, which invalidates `it`.
    object->SetParent(it->second.Get(), true);
    ParentByObject.erase(it);
    UpdateFade();
}

}  // namespace Fade
