#pragma once
// The boot object and service locator. It sits in the first scene; when it is created it makes itself the
// single instance that survives scene loads and creates, in a fixed order, the signal bus, every service and
// data model, and the command bindings. Each object then lives in a static field for the life of the
// process, and every other part of the game reaches them through these fields. Every frame it drains the
// Dispatcher, so work handed over by other threads runs in every scene.
//
// A later copy (the first scene loaded again) logs, stores the consent flag and removes its own component;
// it creates nothing.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SignalBus;
class GameMeta;
class AdjustService;
class AppMetricsService;
class RemoteConfigService;
namespace DataModel {
class GameDataModel;
class StickersDataModel;
class StarsChestModel;
class GameSettings;
class RoomsDataModel;
namespace Rating {
class RatingDataModel;
}
}  // namespace DataModel
namespace Ads {
class AdsService;
}
namespace Notification {
class NotificationService;
}
namespace Haptic {
class HapticService;
}

class Services final : public engine::Component {
  public:
    // `staticMeta` is the configuration asset the scene data assigns; it must outlive the process's use
    // of Services (the scene data keeps it for the whole run).
    explicit Services(std::shared_ptr<const ::GameMeta> staticMeta);
    ~Services() override;

    static engine::Ref<Services> instance;
    static std::unique_ptr<DataModel::GameDataModel> GameDataModel;
    static std::unique_ptr<DataModel::StickersDataModel> StickersDataModel;
    static std::unique_ptr<DataModel::StarsChestModel> StarsChestModel;
    static std::unique_ptr<DataModel::GameSettings> GameSettings;
    static std::unique_ptr<DataModel::RoomsDataModel> RoomsDataModel;
    static std::shared_ptr<const ::GameMeta> GameMeta;
    static std::unique_ptr<Ads::AdsService> AdsService;
    static std::unique_ptr<::AppMetricsService> AppMetricsService;
    static std::unique_ptr<::SignalBus> SignalBus;
    static std::unique_ptr<Notification::NotificationService> NotificationService;
    static std::unique_ptr<Haptic::HapticService> HapticService;
    static std::unique_ptr<::AdjustService> AdjustService;
    static std::unique_ptr<DataModel::Rating::RatingDataModel> RatingDataModel;
    static std::unique_ptr<::RemoteConfigService> RemoteConfigService;

    void Load();
    void LoadGameDataModel();
    void LoadRoomsDataModel();
    void LoadAds();
    void LoadAppMetrics();
    // The engine's social SDK (engine::sdk::SocialSdk::Current()); without one a warning.
    void InitSocialSdk();

    // Releases everything the first boot created, in reverse order, the bus last, so the next boot starts
    // from nothing. For tests (one process runs many boots) and for an orderly exit.
    static void Shutdown();

  protected:
    void Awake() override;
    void Update() override;

  private:
    template <class TSignal, class TCommand>
    void BindCommand();

    std::shared_ptr<const ::GameMeta> StaticMeta;
    // The bound commands; each is the subscriber of its signal and lives as long as the services.
    struct CommandHolder {
        virtual ~CommandHolder() = default;
    };
    template <class T>
    struct OwnedCommand;
    static std::vector<std::unique_ptr<CommandHolder>> commands;
};
