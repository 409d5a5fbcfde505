#include "game/Popups/Popup.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Cube::Popups {

namespace {
constexpr float ShowDuration = 0.3f;
}

void Popup::Show() {
    popupTask.emplace();
    engine::Transform* transform = GetTransform();
    transform->SetLocalScale(glm::vec3(0.0f));
    // Not killed on close: a popup closed during its appearance still gets its Showed.
    engine::Tween::Scale(engine::Ref<engine::Transform>(transform), 1.0f, ShowDuration)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .SetLink(this)
        .OnComplete([self = engine::Ref<Popup>(this)] {
            if (self) self->Showed();
        });
}

void Popup::Hide() {
    // Before any Show there is nothing to complete: treated as already completed.
    if (!popupTask || !popupTask->TrySetResult()) engine::Log::Warning("Can't set result for popup task!");
}

engine::Task<void> Popup::PopupTask() const {
    if (popupTask) return popupTask->Task();
    engine::TaskCompletionSource<void> none;
    none.TrySetCanceled();
    return none.Task();
}

}  // namespace Cube::Popups
