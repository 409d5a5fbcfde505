#pragma once
// Base of every dialog. A popup is placed in its scene in advance and only activated and deactivated; the
// scene's PopupsManager opens it (Show) and closes it (Hide, then Hid). A subclass that overrides Show
// calls the base Show at the point its own appearance needs.

#include <optional>

#include "engine/routine/Task.h"
#include "engine/scene/Component.h"

namespace Cube::Popups {

class Popup : public engine::Component {
  public:
    // Scales the popup in from 0 to 1 (0.3 s, OutBack, unscaled time, so it runs while the game is paused)
    // and makes a new completion; Showed runs when the scale-in ends, even if the popup closed meanwhile.
    virtual void Show();
    virtual void Showed() {}
    // Completes the completion of the current showing.
    virtual void Hide();
    // Runs right after Hide when the manager closes the popup, while it is still on the stack.
    virtual void Hid() {}

    // The task of the current showing; an ended, canceled task before the first Show.
    engine::Task<void> PopupTask() const;

  private:
    std::optional<engine::TaskCompletionSource<void>> popupTask;
};

}  // namespace Cube::Popups
