#pragma once
// Owns the application services of one engine (application, haptics, share sheet, local notifications,
// screen capture) and installs each as its Current() while it lives; the ones it replaced come back when
// it goes. The Engine holds one and calls Pump() once per frame (share results arrive on a later frame).

#include "engine/services/Application.h"
#include "engine/services/Haptics.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/ShareSheet.h"

namespace engine {

class PlatformServices {
  public:
    explicit PlatformServices(ApplicationSettings settings = {});
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    ApplicationServices& GetApplication() { return application; }
    Haptics& GetHaptics() { return haptics; }
    ShareSheet& GetShareSheet() { return share; }
    LocalNotifications& GetNotifications() { return notifications; }
    ScreenCapture& GetScreenCapture() { return capture; }

    void Pump() { share.Pump(); }

  private:
    ApplicationServices application;
    Haptics haptics;
    ShareSheet share;
    LocalNotifications notifications;
    ScreenCapture capture;

    ApplicationServices* previousApplication;
    Haptics* previousHaptics;
    ShareSheet* previousShare;
    LocalNotifications* previousNotifications;
    ScreenCapture* previousCapture;
};

}  // namespace engine
