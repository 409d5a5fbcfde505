#pragma once
// Show and hide the wait indicator: fire the show signal before a wait and the hide signal after it.

namespace PendingLoading {

class ShowPendingLoadingSignal {};
class HidePendingLoadingSignal {};

}  // namespace PendingLoading
