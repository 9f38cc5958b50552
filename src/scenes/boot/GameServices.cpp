/*
 * Brings up one run of the game and takes it down again. The constructor's initialisers prepare
 * what must stand before the engine, and its body then runs the Connect and Start steps in a fixed
 * order. A step hands a service to its gateway, places a component in the engine's persistent
 * scene, or wires a manager to the data assets by address. Because of those addresses the
 * components have to go before the data and services they point to, which the destructor sees to
 * by saving first and then ending the engine ahead of the other members.
 */
#include "scenes/boot/GameServices.h"

#include <exception>
#include <string>

#include "account/privacy/GeoIpLocation.h"
#include "account/privacy/PrivacyManager.h"
#include "core/content/AssetManager.h"
#include "core/data/DataFolder.h"
#include "core/devtools/DeveloperMode.h"
#include "core/save/PlayerCloudDataManager.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "core/services/Global.h"
#include "core/services/RemoteConfigManager.h"
#include "core/singletons/WaitAndExecute.h"
#include "core/time/ServerTimeManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "platform/backend/LocalBackendService.h"
#include "platform/config/Configuration.h"
#include "platform/contentpacks/LocalContentPacks.h"
#include "platform/mobile/LocalGallery.h"
#include "platform/mobile/LocalInviteView.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/signin/ProviderAccounts.h"
#include "platform/socialservice/LocalSocialService.h"
#include "platform/tuning/LocalPlayerTuning.h"
#include "posting/queue/PostQueueManager.h"
#include "progression/achievements/AchievementsManager.h"
#include "social/leaderboard/LeaderboardScoreManager.h"
#include "progression/levels/LevelUpGameTune.h"
#include "progression/rewards/RewardManager.h"
#include "scenes/boot/SceneRegistry.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/analytics/QCrashlyticsManager.h"
#include "shell/analytics/QEngineAnalyticsManager.h"
#include "shell/analytics/QFacebookAnalyticsManager.h"
#include "shell/analytics/QGameAnalyticsManager.h"
#include "shell/analytics/QSmartlookAnalyticsManager.h"
#include "shell/feedback/FeedbackPannelsFlow.h"
#include "shell/notifications/LocalNotificationSystem.h"
#include "shell/notifications/LocalNotificationsSystem.h"
#include "shell/popups/InGameNotificationManager.h"
#include "shell/sound/SoundManager.h"
#include "shell/tuning/GameTuneManager.h"

namespace vellora {

namespace {
// The remote-configuration service's values, beside the services database.
constexpr const char* RemoteConfigFileName = "remoteconfig.json";
// The content packs, one folder each, in the data folder.
constexpr const char* ContentPacksFolder = "art/packs";
// The player-tuning answers the game ships with, in the data folder.
constexpr const char* ShippedTuningAnswersFile = "tuning/answers.json";

// A run-wide component on a root of its own in the persistent scene.
template <class T, class... Args>
T& PlaceForTheRun(const char* name, Args&&... args) {
    // Engine::Current() has to find a running engine, so this helper is for the steps in the
    // constructor's body, after engine_ is made. The reference it returns is good only until
    // engine_ is reset.
    engine::Engine& running = engine::Engine::Current();
    engine::Node& node = running.Scenes().PersistentScene().CreateRoot(name);
    return node.AddComponent<T>(std::forward<Args>(args)...);
}
}  // namespace

GameServices::LoadedConfiguration::LoadedConfiguration(const std::filesystem::path& file) {
    platform::Configuration::Load(file);
}

GameServices::LoadedConfiguration::~LoadedConfiguration() { platform::Configuration::Set({}); }

// Members are made in the order the header declares them, whatever the order of this list. Moving
// a declaration there therefore changes both the start order and the reverse order at exit.
GameServices::GameServices(Options options)
    : clock_(options.clock ? options.clock : engine::Clock::MakeDefault()),
      device_(options.folders.device),
      configuration_(options.folders.configFile),
      record_(PlayerRecord::MakeDefault()),
      dataAssets_(GameDataAssets::MakeDefault()),
      look_(DataFolder::Find()),
      engine_(std::make_unique<engine::Engine>()) {
    // A run with the developer tools writes its debug lines, the tools' messages among them.
    if (DeveloperMode::Enabled()) Global::SetDebug(true);
    // Input and the scene names are in place before the steps below put the first component into
    // the persistent scene.
    engine::Input::Install(*engine_);
    SceneRegistry::RegisterAll(engine_->Scenes());
    ConnectOnlineServices(options);
    StartRemoteConfiguration(options.folders);
    StartNetworkTime();
    StartSaving();
    StartAnalytics();
    StartTuningAndAds();
    StartPrivacy();
    StartNotifications();
    StartSound();
    StartPosting();
    StartAchievements(options.folders);
    StartLeaderboard();
}

// The explicit reset below matters: backend_, social_, contentPacks_, remoteConfig_ and tuning_
// are declared after engine_, so left to the default order they would end first, while components
// that use them were still alive.
GameServices::~GameServices() {
    // This has to come before the reset, since the save manager it reaches through saveManager_
    // goes with the engine.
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
    // The provider sign-ins register the accounts they vouch for with the backend.
    platform::ProviderAccounts::Current().SetRegistrar(
        [backend = std::weak_ptr<platform::LocalBackendService>(backend_)](
            platform::ProviderKind kind, const std::string& token, const std::string& providerUserId) {
            if (auto service = backend.lock()) service->AddProviderAccount(kind, token, providerUserId);
        });

    platform::LocalSocialOptions social;
    // The same database file and device folder as the backend's, so both services work on one set
    // of data.
    social.databaseFile = options.folders.servicesDb;
    social.deviceFolder = options.folders.device;
    social_ = std::make_shared<platform::LocalSocialService>(std::move(social));
    GetSocialManager::Instance().SetService(social_);
    // Sent invites are kept beside the services' database, where a test or the service reads them.
    platform::InviteView::Install(std::make_shared<platform::LocalInviteView>(
        options.folders.servicesDb.parent_path() / platform::LocalInviteView::FileName));
    // Saved and shared pictures are the device's.
    platform::Gallery::Install(std::make_shared<platform::LocalGallery>(options.folders.device));

    // An optional, so that the packs are installed at this step and not among the initialisers.
    // They are put in place before AssetManager is first asked for.
    contentPacks_.emplace(std::make_shared<platform::LocalContentPacks>(DataFolder::Find() / ContentPacksFolder));
    AssetManager::Instance();
}

void GameServices::StartRemoteConfiguration(const RunFolders& folders) {
    // The file is a sibling of the database: run/services.db gives run/remoteconfig.json. A bare
    // services.db has an empty parent path, which leaves remoteconfig.json relative to the working
    // directory.
    const std::filesystem::path values = folders.servicesDb.parent_path() / RemoteConfigFileName;
    remoteConfig_ = std::make_shared<platform::LocalRemoteConfig>(values, folders.device);
    RemoteConfigManager::Instance().SetService(remoteConfig_);

    tuning_.emplace(std::make_shared<platform::LocalPlayerTuning>(
        folders.servicesDb.parent_path() / platform::LocalPlayerTuning::AnswersFileName,
        DataFolder::Find() / ShippedTuningAnswersFile, folders.device));
}

// The result is dropped; the call is made here to fix the manager's place in the start order.
void GameServices::StartNetworkTime() { ServerTimeManager::Instance(); }

void GameServices::StartSaving() {
    WaitAndExecute::Instance();
    // Kept as a Ref for SaveBeforeExit, which has a record to write only after this step.
    saveManager_ = &PlayerCloudDataManager::Instance();
}

void GameServices::StartAnalytics() {
    const AnalyticsServices& device = device_.Analytics();
    auto& controller = PlaceForTheRun<QAnalyticsController>("QAnalyticsController");
    // The adapters share the controller's node, so the plain pointers in its list refer to
    // components that stand and go with it.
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

void GameServices::StartTuningAndAds() {
    // The same engineAnalytics service that StartAnalytics gives to QEngineAnalyticsManager, so
    // that step comes first and both work from one source.
    GameTuneManager::Instance().sessions = device_.Analytics().engineAnalytics;
    // Called for its effect, not for an answer: this is what applies the ad settings.
    GameDataAssets::AdSettings().Loaded();
    LevelUpGameTune::Instance();
}

void GameServices::StartPrivacy() {
    PrivacyManager::Instance();
    GeoIpLocation::Instance();
}

void GameServices::StartNotifications() {
    // Not the class StartPosting uses: LocalNotificationSystem stands on a root of its own here,
    // while LocalNotificationsSystem, with an s, sits on the upload queue's node.
    PlaceForTheRun<LocalNotificationSystem>("LocalNotificationSystem");
    InGameNotificationManager::Instance();
}

void GameServices::StartSound() { SoundManager::Instance(); }

void GameServices::StartPosting() {
    auto& rewards = PlaceForTheRun<RewardManager>("RewardManager");
    rewards.goldRewardData = GameDataAssets::GoldRewards();
    rewards.followersRewardData = GameDataAssets::FollowersRewards();
    // Taken by address, as in the steps that follow. The assets belong to dataAssets_, which is
    // declared before engine_ and so outlives the components.
    rewards.playerData = &GameDataAssets::PlayerData();

    auto& queue = PlaceForTheRun<PostQueueManager>("PostQueueManager");
    // Placed on the queue's own node, so the pointer stored in scheduleNotification lives as long
    // as the queue does.
    auto& reminders = queue.GetNode().AddComponent<LocalNotificationsSystem>();
    reminders.playerData = &GameDataAssets::PlayerData();
    queue.scheduleNotification = &reminders;
    queue.waitTimes = GameDataAssets::WaitTimes();
    queue.gameData = &GameDataAssets::GameData();
    // Despite the field's name this is the reward values asset, not the RewardManager component
    // placed above.
    queue.rewardManager = &GameDataAssets::RewardValues();
    queue.commentsPlayerData = &GameDataAssets::Comments();

    // The reward screen asks every fifth post how the player likes the game.
    FeedbackPannelsFlow& feedback = FeedbackPannelsFlow::Instance();
    const FeedbackTutorials& tutorials = GameDataAssets::FeedbackFlowTutorials();
    feedback.popUpTutorial = tutorials.popUpTutorial;
    feedback.badFeedBack = tutorials.badFeedBack;
    feedback.goodFeedBack = tutorials.goodFeedBack;
}

void GameServices::StartAchievements(const RunFolders& folders) {
    AchievementsManager& achievements = AchievementsManager::Instance();
    // Set before Open, so that the player data is already there when the achievements are opened
    // from the device folder.
    achievements.playerData = &GameDataAssets::PlayerData();
    achievements.Open(folders.device);
}

void GameServices::StartLeaderboard() {
    // Unlike the managers wired through fields, this one gets its player data and board id through
    // its constructor, by way of PlaceForTheRun's forwarded arguments.
    PlaceForTheRun<LeaderboardScoreManager>("LeaderboardScoreManager", &GameDataAssets::PlayerData(),
                                            LeaderboardScoreManager::ConfiguredBoardId());
}

// The two halves are independent: a record that fails to save is logged, and the settings are
// flushed all the same. It can run more than once, as after a fatal error and again from the
// destructor.
void GameServices::SaveBeforeExit() {
    try {
        // Get() is checked because there may be no save manager to ask, as when start-up stopped
        // before StartSaving.
        if (PlayerCloudDataManager* saver = saveManager_.Get()) saver->SaveNow();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The player's record could not be saved: ") + error.what());
    } catch (...) {
        engine::Log::Error("The player's record could not be saved");
    }
    if (!platform::Settings::Current().Flush()) engine::Log::Error("The settings could not be made durable");
}

}  // namespace vellora
