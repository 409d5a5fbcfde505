/*
 * Points the current-service pointer of five services at this object's members on construction and
 * puts the earlier pointers back on destruction, so engines nest like a stack when they are
 * destroyed in reverse order.
 */
#include "engine/services/PlatformServices.h"

namespace engine {

namespace {
// Puts back `previous` if `mine` is still the current one.
template <class T>
void Restore(T* mine, T* previous) {
    // If an engine created later has installed its own service, that one stays current when this
    // older engine goes.
    if (T::Current() == mine) T::SetCurrent(previous);
}
}  // namespace

PlatformServices::PlatformServices(ApplicationSettings settings)
    : application(std::move(settings)),
      previousApplication(ApplicationServices::Current()),
      previousHaptics(Haptics::Current()),
      previousShare(ShareSheet::Current()),
      previousNotifications(LocalNotifications::Current()),
      previousCapture(ScreenCapture::Current()) {
    // The initialiser list has already read the previous pointers; installing first would lose
    // them.
    ApplicationServices::SetCurrent(&application);
    Haptics::SetCurrent(&haptics);
    ShareSheet::SetCurrent(&share);
    LocalNotifications::SetCurrent(&notifications);
    ScreenCapture::SetCurrent(&capture);
}

PlatformServices::~PlatformServices() {
    Restore(&application, previousApplication);
    Restore(&haptics, previousHaptics);
    Restore(&share, previousShare);
    Restore(&notifications, previousNotifications);
    Restore(&capture, previousCapture);
}

}  // namespace engine
