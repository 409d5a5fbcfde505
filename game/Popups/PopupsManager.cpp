/*
 * Keeps the scene's listed popups and a stack of the open ones. Waking runs each listed popup
 * through one activation and leaves them closed. Opening and closing both end in UpdateDivider,
 * which drops dead handles, leaves only the top popup active and puts the divider just beneath it.
 * The pause signal is sent separately, after the stack has settled on a close.
 */
#include "game/Popups/PopupsManager.h"

#include <algorithm>

#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Signals/CubeSignals.h"

namespace Cube::Popups {

engine::Ref<PopupsManager> PopupsManager::Instance;

// "A::B" becomes "A.B": at the first colon a dot is written and the extra step skips the second
// one. A single colon is copied unchanged.
std::string FullTypeName(const std::type_info& type) {
    const std::string name = engine::TypeName(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

void PopupsManager::AddPopup(Popup* popup) {
    if (!popup) {
        engine::Log::Warning("PopupsManager: a missing popup in the scene's list is skipped");
        return;
    }
    Popups.emplace_back(popup);
}

void PopupsManager::SetDivider(engine::GameObject* divider) {
    PopupDivider = engine::Ref<engine::GameObject>(divider);
}

void PopupsManager::Awake() {
    SignalBus = Services::SignalBus.get();
    if (!SignalBus) engine::Log::Error("PopupsManager: no signal bus (the boot object has not run)");
    // A handle to a destroyed manager tests as empty, so a new scene's manager takes over then,
    // but not from a living one.
    if (!Instance) Instance = engine::Ref<PopupsManager>(this);
    if (!PopupDivider) engine::Log::Warning("PopupsManager: the scene sets no divider");

    for (const auto& entry : Popups) {
        Popup* popup = entry.Get();
        if (!popup) continue;
        engine::GameObject* go = popup->GetGameObject();
        // Off and on wakes a popup that is active but later in the scene than the manager; then closed.
        if (go->ActiveSelf()) go->SetActive(false);
        go->SetActive(true);
        go->SetActive(false);
    }
    // Anything that got onto the stack while the popups were waking is dropped, so the scene
    // starts with none open.
    openWindows.clear();
    UpdateDivider();
}

void PopupsManager::Hide(Popup* window) {
    // A repeated close stops here, so it can neither complete the popup twice nor signal the end
    // of the pause again.
    if (!IsShowed(window)) return;
    DestroyWindow(window);
    if (openWindows.empty()) FirePause(false);
}

bool PopupsManager::IsShowed(const Popup* window) const {
    if (!window) return false;
    return std::any_of(openWindows.begin(), openWindows.end(),
                       [window](const engine::Ref<Popup>& entry) { return entry.Get() == window; });
}

std::vector<Popup*> PopupsManager::OpenWindows() const {
    std::vector<Popup*> out;
    for (const auto& entry : openWindows)
        if (Popup* popup = entry.Get()) out.push_back(popup);
    return out;
}

Popup* PopupsManager::Top() const {
    for (auto it = openWindows.rbegin(); it != openWindows.rend(); ++it)
        if (Popup* popup = it->Get()) return popup;
    return nullptr;
}

void PopupsManager::DestroyWindow(Popup* popup) {
    // Hide and Hid run code that may destroy the popup, so this handle is tested before each later
    // use of the pointer.
    engine::Ref<Popup> keep(popup);
    popup->Hide();
    if (keep) popup->Hid();
    // Hid may have opened another popup above this one; remove this one wherever it now is.
    auto it = std::find_if(openWindows.begin(), openWindows.end(),
                           [popup](const engine::Ref<Popup>& entry) { return entry.Get() == popup; });
    if (it != openWindows.end()) openWindows.erase(it);
    if (keep) popup->GetGameObject()->SetActive(false);
    // Activates the popup that is now on top, or hides the divider when none is left.
    UpdateDivider();
}

void PopupsManager::UpdateDivider() {
    // Popups destroyed with their scene leave dead handles; drop them.
    std::erase_if(openWindows, [](const engine::Ref<Popup>& entry) { return !entry; });
    engine::GameObject* divider = PopupDivider.Get();
    // Returning here also keeps back() below from being called on an empty vector, which is
    // undefined.
    if (openWindows.empty()) {
        if (divider) divider->SetActive(false);
        return;
    }
    Popup* top = openWindows.back().Get();
    if (divider) divider->SetActive(true);
    top->GetGameObject()->SetActive(true);
    // Starts just below the top: with three open it visits 1 and then 0, with one open it visits
    // none.
    for (std::size_t i = openWindows.size() - 1; i-- > 0;)
        if (Popup* below = openWindows[i].Get()) below->GetGameObject()->SetActive(false);
    // The order matters: the divider goes last first, then the top popup goes after it and so is
    // drawn above.
    if (divider) divider->GetTransform()->SetAsLastSibling();
    top->GetTransform()->SetAsLastSibling();
}

void PopupsManager::FirePause(bool value) {
    if (SignalBus) SignalBus->Fire(Cube::Signals::ChangePauseSignal(value));
}

}  // namespace Cube::Popups
