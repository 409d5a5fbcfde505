#pragma once
// Owns the popups placed in its scene and opens them by type. Open popups form a stack of which only the
// top one is active; the divider (a dim layer that takes the pointer) sits just under the top popup among
// their common parent's children. Every popup opened fires ChangePauseSignal(true), and the close that
// empties the stack fires ChangePauseSignal(false).
//
//   if (auto* manager = Cube::Popups::PopupsManager::Instance.Get()) manager->Show<PausePopup>();
//   Cube::Popups::PopupsManager::Instance->Hide(this);   // a popup closing itself
//
// A popup is "a T" when dynamic_cast accepts it, so a subclass counts as its base type.
//
// Scene data: the popups are listed with AddPopup and the divider set with SetDivider before the scene
// wakes. When the manager is created it wakes every listed popup once (activates it, so its own creation
// hook runs and it subscribes to what it listens to while closed) and then deactivates it. So a popup may
// sit anywhere in the scene, active or not, before or after the manager.

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Popups/Popup.h"

class SignalBus;

namespace Cube::Popups {

// "Cube.Popups.Pause.PausePopup" for Cube::Popups::Pause::PausePopup: the type's namespace and name.
std::string FullTypeName(const std::type_info& type);

class PopupsManager final : public engine::Component {
  public:
    // The manager of the scene loaded last. A later scene's manager takes over only from a destroyed one;
    // it is never cleared, so it reads null once its scene is gone.
    static engine::Ref<PopupsManager> Instance;

    // Scene data.
    void AddPopup(Popup* popup);
    void SetDivider(engine::GameObject* divider);
    engine::GameObject* Divider() const { return PopupDivider.Get(); }

    // Opens every listed popup that is a T, in list order (the last one ends on top), and returns the last
    // one opened. Refused with none when a T is already open, or when the scene holds no T.
    template <class T>
    T* Show();
    // Closes `window` wherever it is in the stack; nothing when it is not open.
    void Hide(Popup* window);
    // Closes the first open T from the bottom of the stack, if any.
    template <class T>
    void Hide();

    template <class T>
    bool IsShowed() const;
    bool IsShowed(const Popup* window) const;
    template <class T>
    bool IsTop() const;

    // The stack, bottom first (tests).
    std::vector<Popup*> OpenWindows() const;

  protected:
    void Awake() override;

  private:
    void DestroyWindow(Popup* popup);
    void UpdateDivider();
    void FirePause(bool value);
    Popup* Top() const;

    std::vector<engine::Ref<Popup>> Popups;
    engine::Ref<engine::GameObject> PopupDivider;
    std::vector<engine::Ref<Popup>> openWindows;
    ::SignalBus* SignalBus = nullptr;
};

template <class T>
T* PopupsManager::Show() {
    static_assert(std::is_base_of_v<Popup, T>, "Show<T> opens a Popup type");
    if (IsShowed<T>()) {
        engine::Log::Info("Popup already opened");
        return nullptr;
    }
    T* result = nullptr;
    // A copy: a popup's Show may add to nothing here, but it may open or close other popups.
    const std::vector<engine::Ref<Popup>> list = Popups;
    for (const auto& entry : list) {
        T* popup = dynamic_cast<T*>(entry.Get());
        if (!popup) continue;
        FirePause(true);
        if (!entry) continue;  // a pause handler may have torn the scene down
        popup->GetGameObject()->SetActive(true);
        openWindows.emplace_back(popup);
        UpdateDivider();
        popup->Show();
        result = popup;
    }
    if (!result) engine::Log::Warning("Window not found - " + FullTypeName(typeid(T)));
    return result;
}

template <class T>
void PopupsManager::Hide() {
    for (const auto& entry : openWindows) {
        if (dynamic_cast<T*>(entry.Get())) {
            DestroyWindow(entry.Get());
            if (openWindows.empty()) FirePause(false);
            return;
        }
    }
}

template <class T>
bool PopupsManager::IsShowed() const {
    for (const auto& entry : openWindows)
        if (dynamic_cast<T*>(entry.Get())) return true;
    return false;
}

template <class T>
bool PopupsManager::IsTop() const {
    return dynamic_cast<T*>(Top()) != nullptr;
}

}  // namespace Cube::Popups
