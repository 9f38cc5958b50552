#include "scenes/boot/GameServices.h"

#include <exception>
#include <string>

#include "core/data/DataFolder.h"
#include "core/save/PlayerCloudDataManager.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "core/services/RemoteConfigManager.h"
#include "core/singletons/WaitAndExecute.h"
#include "core/time/ServerTimeManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "platform/backend/LocalBackendService.h"
#include "platform/config/Configuration.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/socialservice/LocalSocialService.h"
#include "scenes/boot/SceneRegistry.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/analytics/QCrashlyticsManager.h"
#include "shell/analytics/QEngineAnalyticsManager.h"
#include "shell/analytics/QFacebookAnalyticsManager.h"
#include "shell/analytics/QGameAnalyticsManager.h"
#include "shell/analytics/QSmartlookAnalyticsManager.h"
#include "shell/notifications/LocalNotificationSystem.h"
#include "shell/popups/InGameNotificationManager.h"
#include "shell/sound/SoundManager.h"

namespace vellora {

namespace {
// The remote-configuration service's values, beside the services database.
constexpr const char* RemoteConfigFileName = "remoteconfig.json";

// A run-wide component on a root of its own in the persistent scene.
template <class T, class... Args>
T& PlaceForTheRun(const char* name, Args&&... args) {
    engine::Engine& running = engine::Engine::Current();
    engine::Node& node = running.Scenes().PersistentScene().CreateRoot(name);
    return node.AddComponent<T>(std::forward<Args>(args)...);
}
}  // namespace

GameServices::LoadedConfiguration::LoadedConfiguration(const std::filesystem::path& file) {
    platform::Configuration::Load(file);
}

GameServices::LoadedConfiguration::~LoadedConfiguration() { platform::Configuration::Set({}); }

GameServices::GameServices(Options options)
    : clock_(options.clock ? options.clock : engine::Clock::MakeDefault()),
      device_(options.folders.device),
      configuration_(options.folders.configFile),
      record_(PlayerRecord::MakeDefault()),
      dataAssets_(std::make_shared<GameDataAssets>()),
      look_(DataFolder::Find()),
      engine_(std::make_unique<engine::Engine>()) {
    engine::Input::Install(*engine_);
    SceneRegistry::RegisterAll(engine_->Scenes());
    ConnectOnlineServices(options);
    StartRemoteConfiguration(options.folders);
    StartNetworkTime();
    StartSaving();
    StartAnalytics();
    StartNotifications();
    StartSound();
}

GameServices::~GameServices() {
    SaveBeforeExit();
    // The run-wide components go with the engine, the newest first; the services and stand-ins they used after
    // them, as the members end.
    engine_.reset();
}

void GameServices::ConnectOnlineServices(const Options& options) {
    platform::LocalBackendOptions backend;
    backend.databaseFile = options.folders.servicesDb;
    backend.deviceFolder = options.folders.device;
    backend.passwordIterations = options.passwordIterations;
    backend_ = std::make_shared<platform::LocalBackendService>(std::move(backend));
    BeamableManager::Instance().SetService(backend_);

    platform::LocalSocialOptions social;
    social.databaseFile = options.folders.servicesDb;
    social.deviceFolder = options.folders.device;
    social_ = std::make_shared<platform::LocalSocialService>(std::move(social));
    GetSocialManager::Instance().SetService(social_);
}

void GameServices::StartRemoteConfiguration(const RunFolders& folders) {
    const std::filesystem::path values = folders.servicesDb.parent_path() / RemoteConfigFileName;
    remoteConfig_ = std::make_shared<platform::LocalRemoteConfig>(values, folders.device);
    RemoteConfigManager::Instance().SetService(remoteConfig_);
}

void GameServices::StartNetworkTime() { ServerTimeManager::Instance(); }

void GameServices::StartSaving() {
    WaitAndExecute::Instance();
    saveManager_ = &PlayerCloudDataManager::Instance();
}

void GameServices::StartAnalytics() {
    const AnalyticsServices& device = device_.Analytics();
    auto& controller = PlaceForTheRun<QAnalyticsController>("QAnalyticsController");
    engine::Node& node = controller.GetNode();
    // By ANALYTICS_SERVICE slot; BRX_ANALYTICS has no adapter.
    controller.analyticsManagers = {
        &node.AddComponent<QEngineAnalyticsManager>(device.engineAnalytics),
        &node.AddComponent<QCrashlyticsManager>(device.app),
        &node.AddComponent<QSmartlookAnalyticsManager>(device.screenRecorder),
        &node.AddComponent<QGameAnalyticsManager>(device.game),
        &node.AddComponent<QFacebookAnalyticsManager>(device.facebook),
        nullptr,
    };
}

void GameServices::StartNotifications() {
    PlaceForTheRun<LocalNotificationSystem>("LocalNotificationSystem");
    InGameNotificationManager::Instance();
}

void GameServices::StartSound() { SoundManager::Instance(); }

void GameServices::SaveBeforeExit() {
    try {
        if (PlayerCloudDataManager* saver = saveManager_.Get()) saver->SaveNow();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The player's record could not be saved: ") + error.what());
    } catch (...) {
        engine::Log::Error("The player's record could not be saved");
    }
    if (!platform::Settings::Current().Flush()) engine::Log::Error("The settings could not be made durable");
}

}  // namespace vellora
