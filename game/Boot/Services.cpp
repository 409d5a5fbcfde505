/*
 * Builds, drives and tears down the static objects the game shares. Awake settles which component
 * is in charge and calls Load, which makes the signal bus before anything that might subscribe and
 * then runs the other steps in turn. BindCommand ties a command to its signal by keeping the
 * command and its subscription together in the static commands list. Shutdown empties the fields
 * so that a later Awake can fill them again.
 */
#include "game/Boot/Services.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/SocialSdk.h"
#include "game/Ads/AdsService.h"
#include "game/Boot/Dispatcher.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Commands/BuyRevive/BuyReviveCommand.h"
#include "game/CoreGame/Commands/BuyReviveAds/BuyReviveAdsCommand.h"
#include "game/CoreGame/Commands/BuyTime/BuyTimeCommand.h"
#include "game/CoreRoom/Commands/ColorizeObjectCommand.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Commands/AddCoinsByAds/AddCoinsByAdsCommand.h"
#include "game/DataModel/Commands/AddHintByAds/AddHintByAdsCommand.h"
#include "game/DataModel/Commands/AddShuffleByAds/AddUndoByAdsCommand.h"
#include "game/DataModel/Commands/BuyHints/BuyHintsCommand.h"
#include "game/DataModel/Commands/BuyShuffles/BuyUndosCommand.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GameSettings.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Rating/RatingDataModel.h"
#include "game/DataModel/StarsChest/StarsChestModel.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Haptic/HapticService.h"
#include "game/Notification/NotificationService.h"
#include "game/RemoteConfigSrvs/RemoteConfigService.h"
#include "game/Statistics/AdjustService.h"
#include "game/Statistics/AppMetricsService.h"

engine::Ref<Services> Services::instance;
// At normal process exit static objects are destroyed in the reverse of this definition order, so
// commands, defined last, leave the bus while it still exists. Keep the bus above the services and
// commands at the end when a field is added.
std::unique_ptr<::SignalBus> Services::SignalBus;
std::shared_ptr<const ::GameMeta> Services::GameMeta;
std::unique_ptr<::AdjustService> Services::AdjustService;
std::unique_ptr<DataModel::GameDataModel> Services::GameDataModel;
std::unique_ptr<DataModel::StickersDataModel> Services::StickersDataModel;
std::unique_ptr<DataModel::Rating::RatingDataModel> Services::RatingDataModel;
std::unique_ptr<DataModel::StarsChestModel> Services::StarsChestModel;
std::unique_ptr<DataModel::GameSettings> Services::GameSettings;
std::unique_ptr<Notification::NotificationService> Services::NotificationService;
std::unique_ptr<Haptic::HapticService> Services::HapticService;
std::unique_ptr<::RemoteConfigService> Services::RemoteConfigService;
std::unique_ptr<DataModel::RoomsDataModel> Services::RoomsDataModel;
std::unique_ptr<Ads::AdsService> Services::AdsService;
std::unique_ptr<::AppMetricsService> Services::AppMetricsService;
std::vector<std::unique_ptr<Services::CommandHolder>> Services::commands;

template <class T>
struct Services::OwnedCommand final : CommandHolder {
    // Declared before subscriptions because members are destroyed in reverse: the subscription
    // leaves the bus first, and no signal can reach a command that is already gone.
    T command;
    ::SignalBus::Subscriptions<T> subscriptions{&command};
};

namespace {
constexpr const char* ConsentKey = "IABTCF_EnableAdvertiserConsentMode";
}

Services::Services(std::shared_ptr<const ::GameMeta> staticMeta) : StaticMeta(std::move(staticMeta)) {}

Services::~Services() = default;

void Services::Awake() {
    engine::Log::Info("Services initialized!");
    // Written straight to the store at every start, by a later copy too.
    engine::Prefs::SetString(ConsentKey, "true");

    // When the instance is A and a second component B awakes, B returns here before Load, which
    // would replace every live service.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    // A first boot with objects still left by an earlier engine (tests run many in one process) starts
    // from nothing, so no object of the old run survives into this one.
    if (!instance && SignalBus) Shutdown();

    instance = engine::Ref<Services>(this);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    Load();
}

void Services::Update() {
    if (instance.Get() != this) return;  // a copy waiting for its destroy never drains
    Dispatcher::Instance().InvokePending();
}

void Services::Load() {
    // The bus constructor sets SignalBus::instance, and BindCommand subscribes through that
    // pointer, so binding before this step on a first boot would only log an error and leave the
    // command unsubscribed.
    SignalBus = std::make_unique<::SignalBus>();
    LoadGameDataModel();
    LoadRoomsDataModel();
    LoadAds();
    LoadAppMetrics();
    InitSocialSdk();
}

void Services::LoadGameDataModel() {
    GameMeta = StaticMeta;
    if (!GameMeta) {
        engine::Log::Error("Services: no GameMeta configuration is assigned; running on the code defaults");
        GameMeta = std::make_shared<const ::GameMeta>();
    }

    // Only constructed here: the models below find a set pointer while they initialize, but its
    // own Initialize runs after theirs.
    AdjustService = std::make_unique<::AdjustService>();

    // Each field is assigned before its Initialize runs, so on a fresh boot that call sees its own
    // object and the earlier ones, while fields filled later are still null.
    GameDataModel = std::make_unique<DataModel::GameDataModel>();
    GameDataModel->Initialize();
    StickersDataModel = std::make_unique<DataModel::StickersDataModel>();
    StickersDataModel->Initialize();
    RatingDataModel = std::make_unique<DataModel::Rating::RatingDataModel>();
    RatingDataModel->Initialize();
    StarsChestModel = std::make_unique<DataModel::StarsChestModel>();
    StarsChestModel->Initialize();
    GameSettings = std::make_unique<DataModel::GameSettings>();
    GameSettings->Initialize();
    NotificationService = std::make_unique<Notification::NotificationService>();
    NotificationService->Initialize();
    HapticService = std::make_unique<Haptic::HapticService>();
    HapticService->Initialize();

    AdjustService->Initialize();

    RemoteConfigService = std::make_unique<::RemoteConfigService>();
    RemoteConfigService->Initialize();

    using namespace DataModel::Commands;
    // The command objects are constructed here, before RoomsDataModel, AdsService and
    // AppMetricsService are filled, so a command's constructor can't count on those three.
    BindCommand<AddCoinsByAds::AddCoinsByAdsSignal, AddCoinsByAds::AddCoinsByAdsCommand>();
    BindCommand<AddHintByAds::AddHintByAdsSignal, AddHintByAds::AddHintByAdsCommand>();
    BindCommand<AddShuffleByAds::AddUndoByAdsSignal, AddShuffleByAds::AddUndoByAdsCommand>();
    BindCommand<BuyHintsSignal, BuyHintsCommand>();
    BindCommand<BuyShuffles::BuyUndosSignal, BuyShuffles::BuyUndosCommand>();
    using namespace CoreGame::Commands;
    BindCommand<BuyRevive::BuyReviveSignal, BuyRevive::BuyReviveCommand>();
    BindCommand<BuyReviveAds::BuyReviveAdsSignal, BuyReviveAds::BuyReviveAdsCommand>();
    BindCommand<BuyTime::BuyTimeSignal, BuyTime::BuyTimeCommand>();
    BindCommand<Room::Commands::ColorizeObjectSignal, Room::Commands::ColorizeObjectCommand>();
}

void Services::LoadRoomsDataModel() {
    RoomsDataModel = std::make_unique<DataModel::RoomsDataModel>();
    RoomsDataModel->Initialize();
}

void Services::LoadAds() {
    AdsService = std::make_unique<Ads::AdsService>();
    AdsService->Initialize();
}

void Services::LoadAppMetrics() {
    AppMetricsService = std::make_unique<::AppMetricsService>();
    AppMetricsService->Initialize();
}

void Services::InitSocialSdk() {
    engine::sdk::SocialSdk* sdk = engine::sdk::SocialSdk::Current();
    if (!sdk) {
        engine::Log::Warning("Services: no social SDK is installed; app activation is not reported");
        return;
    }
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
    } else {
        // The completion is held and run by the SDK itself, so it never outlives `sdk`.
        sdk->Init([sdk] { sdk->ActivateApp(); });
    }
}

template <class TSignal, class TCommand>
void Services::BindCommand() {
    // On the heap because the subscription keeps the command's address: moving the holder into the
    // vector, or growing the vector, moves only the pointer.
    auto holder = std::make_unique<OwnedCommand<TCommand>>();
    holder->subscriptions.template Add<TSignal>(&TCommand::Execute);
    commands.push_back(std::move(holder));
}

void Services::Shutdown() {
    // Commands go first, ahead of their place in the reverse order, so their subscriptions leave a
    // live bus before the services are released.
    commands.clear();
    // reset empties the field before it runs the destructor, so a destructor reading its own field
    // finds null, while the fields reset further down are still set.
    AppMetricsService.reset();
    AdsService.reset();
    RoomsDataModel.reset();
    RemoteConfigService.reset();
    HapticService.reset();
    NotificationService.reset();
    GameSettings.reset();
    StarsChestModel.reset();
    RatingDataModel.reset();
    StickersDataModel.reset();
    GameDataModel.reset();
    AdjustService.reset();
    GameMeta.reset();
    SignalBus.reset();
    // The component itself is not destroyed here; with instance cleared, its Update returns early
    // and the queue waits for the next boot.
    instance.Reset();
}
