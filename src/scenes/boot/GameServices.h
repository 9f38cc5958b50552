#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "core/save/PlayerRecord.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/contentpacks/ContentPacks.h"
#include "platform/tuning/PlayerTuning.h"
#include "platform/servicesdb/Secrets.h"
#include "scenes/boot/DeviceStandIns.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Look.h"

namespace platform {
class LocalBackendService;
class LocalRemoteConfig;
class LocalSocialService;
}  // namespace platform

namespace vellora {

class PlayerCloudDataManager;

// Where one run keeps its files; app/vellora resolves them from the command line.
struct RunFolders {
    std::filesystem::path device;      // settings, notifications, analytics records, the backend's cloud folder
    std::filesystem::path servicesDb;  // the local online services, shared by every game process on the machine
    std::filesystem::path configFile;  // the configuration; a missing file changes nothing
};

// The composition root: every run-wide service of the game, made once at start in this order and undone at exit
// in the reverse order.
//  1. the device clock;
//  2. the stand-ins of the device (settings, views, audio, haptics, notification schedulers, rating dialog,
//     browser, analytics records, the mobile-services consent dialogs, native alert, region status and module
//     consents, the ad mediation, the web client: DeviceStandIns);
//  3. the configuration file;
//  4. the player's record and the data assets (GameDataAssets: player data, vibration, the dress-up picture
//     store, the reward values, the reward screen's post, and every data file the game reads, checked as it
//     loads, so a file at fault stops start-up naming it); and the game's look, the theme and the sprite table
//     of the data folder (Look);
//  5. the engine, with input and every scene registered; its persistent scene holds every run-wide component
//     below;
//  6. the online services: the local backend and social services over services.db and their gateways
//     (BeamableManager, GetSocialManager), the provider sign-ins' accounts registered with the backend, and the
//     content packs of the data folder's art/packs with the asset cache in front of them (AssetManager);
//  7. remote configuration (remoteconfig.json beside services.db, RemoteConfigManager) and player tuning (its
//     answers in tuning.json beside services.db, else the data folder's shipped ones);
//  8. network time (ServerTimeManager);
//  9. the save manager (PlayerCloudDataManager, and WaitAndExecute, whose delayed calls it waits with);
// 10. analytics (QAnalyticsController with an adapter for each analytics service);
// 11. tuning and ads, which report to analytics: GameTuneManager over the session counts, and the ads' settings
//     (GameDataAssets::AdSettings) put to work on the device's ad mediation;
// 12. privacy (PrivacyManager, the consent it asks and applies, which reports to analytics; GeoIpLocation);
// 13. notifications (LocalNotificationSystem on the device's channel, the warning popup's manager);
// 14. sound (SoundManager);
// 15. posting: what a post pays (RewardManager over the reward tables) and the upload queue
//     (PostQueueManager, with the reminders of finished uploads on its own LocalNotificationsSystem), which
//     takes up a queue an earlier run left at its first frame; and the feedback flow (FeedbackPannelsFlow, with
//     its tutorials), whose face popup the reward screen opens.
// Scenes only find these (Instance(), Current()); a scene's own components stay in the scene. A service that a
// later Part adds goes into the step of its kind here, so `--scene NAME` and every test scope get it too.
class GameServices {
public:
    struct Options {
        RunFolders folders;
        // The device clock; null: the system clock.
        std::shared_ptr<engine::Clock> clock;
        // The backend's password hashing (tests make it cheap).
        int passwordIterations = platform::Secrets::DefaultPasswordIterations;
    };

    explicit GameServices(Options options);
    // Saves what is unsaved, then undoes every step in reverse order.
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    engine::Engine& Engine() { return *engine_; }
    DeviceStandIns& Device() { return device_; }

    // Writes the player's record (once one was loaded and it changed) and makes the settings durable. The
    // program's last act at exit, and after a fatal error; never throws.
    void SaveBeforeExit();

private:
    // Loads the configuration file for the run and empties the configuration again at exit.
    struct LoadedConfiguration {
        explicit LoadedConfiguration(const std::filesystem::path& file);
        ~LoadedConfiguration();
    };

    void ConnectOnlineServices(const Options& options);
    void StartRemoteConfiguration(const RunFolders& folders);
    static void StartNetworkTime();
    void StartSaving();
    void StartAnalytics();
    void StartTuningAndAds();
    static void StartPrivacy();
    static void StartNotifications();
    static void StartSound();
    static void StartPosting();
    static void StartAchievements(const RunFolders& folders);
    static void StartLeaderboard();

    engine::Clock::Scoped clock_;
    DeviceStandIns device_;
    LoadedConfiguration configuration_;
    PlayerRecord::Scoped record_;
    GameDataAssets::Scoped dataAssets_;
    Look look_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<platform::LocalBackendService> backend_;
    std::shared_ptr<platform::LocalSocialService> social_;
    std::optional<platform::ContentPacks::Scoped> contentPacks_;
    std::shared_ptr<platform::LocalRemoteConfig> remoteConfig_;
    std::optional<platform::PlayerTuning::Scoped> tuning_;
    engine::Ref<PlayerCloudDataManager> saveManager_;
};

}  // namespace vellora
