/*
 * Starts the game through a scope and checks what holds for the length of a run: the persistent
 * services exist once and in a fixed order, they work on the run's data and device folders, and
 * errors are reported where they can be acted on. Tests on GameServicesTest use the fixture's
 * scope, while the plain TEST cases make their own, since they need to see start-up fail, a scene
 * start afresh or the scope end. Service answers arrive over frames, so tests run frames before
 * reading such results. The data folder can be switched through an environment variable, which
 * must be set before a scope is built.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameScope.h"
#include "GameTest.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "core/data/DataFolder.h"
#include "core/save/PlayerCloudDataFormat.h"
#include "core/save/PlayerCloudDataManager.h"
#include "core/save/PlayerRecord.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "core/services/RemoteConfigManager.h"
#include "core/util/MathExtensions.h"
#include "engine/Dispatcher.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ServiceSlots.h"
#include "engine/UiPlacement.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/config/Configuration.h"
#include "platform/contentpacks/ContentPacks.h"
#include "platform/mobile/ModuleConsents.h"
#include "posting/queue/PostQueueManager.h"
#include "progression/rewards/RewardManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/views/Views.h"
#include "scenes/boot/SceneRegistry.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "scenes/welcome/WelcomeSceneBuilder.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/notifications/LocalNotificationSystem.h"
#include "shell/notifications/LocalNotificationsSystem.h"

namespace vellora {
namespace {

using Names = std::vector<std::string>;

// The game's roots of the persistent scene; the engine's own (the tween runner, made at the first tween) aside.
Names PersistentRoots(engine::Engine& engine) {
    // Collects the names in the order the roots stand in the scene, so a comparison with RunWide
    // checks the order as well as the set, and a service made twice shows up too.
    Names names;
    for (const auto& root : engine.Scenes().PersistentScene().Roots()) {
        if (root->Name() != "Tweens") names.push_back(root->Name());
    }
    return names;
}

// The run-wide components, as the composition root makes them, in its order.
const Names RunWide = {"BeamableManager",
                       "GetSocialManager",
                       "AssetManager",
                       "RemoteConfigManager",
                       "ServerTimeManager",
                       "WaitAndExecute (Singleton)",
                       "PlayerCloudDataManager",
                       "QAnalyticsController",
                       "GameTuneManager (Singleton)",
                       "DisplayInterstitialGameTune (Singleton)",
                       "LevelUpGameTune (Singleton)",
                       "PrivacyManager",
                       "GeoIpLocation (Singleton)",
                       "LocalNotificationSystem",
                       "InGameNotificationManager (Singleton)",
                       "SoundManager (Singleton)",
                       "RewardManager",
                       "PostQueueManager",
                       "FeedbackPannelsFlow (Singleton)",
                       "AchievementsManager",
                       "LeaderboardScoreManager"};

class GameServicesTest : public testsupport::GameTest {
protected:
    // Runs frames until nothing is left to answer (at most `frames`).
    void Settle(int frames = 30) {
        // The first frame runs unconditionally, so that work queued during it is seen by the Idle
        // check; the loop then adds at most frames - 1 more. Running out of frames is not
        // reported, so callers check the result they were waiting for.
        Frames(1);
        for (int i = 1; i < frames && !engine::Dispatcher::Idle(); ++i) Frames(1);
    }
};

TEST_F(GameServicesTest, EveryRunWideServiceIsMadeBeforeAnySceneInItsOrderOverTheRunsFolders) {
    EXPECT_EQ(engine->Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(PersistentRoots(*engine), RunWide);
    EXPECT_NE(dynamic_cast<platform::SqliteSettingsStore*>(&platform::Settings::Current()), nullptr)
        << "the device's stored settings, not an empty stand-in";
    EXPECT_EQ(platform::Configuration::GetString("ntp.host.google", ""), "127.0.0.1")
        << "the data folder's configuration is loaded";
    // The gateway is given frames to get its answers before it is expected to be active.
    Settle();
    EXPECT_TRUE(BeamableManager::Instance().active) << "the backend gateway has its service";
    EXPECT_TRUE(std::filesystem::exists(scope.Folders().servicesDb));
    EXPECT_NE(QAnalyticsController::Instance(), nullptr);
    EXPECT_NE(LocalNotificationSystem::Instance(), nullptr);
}

TEST_F(GameServicesTest, TheRunWideServicesWorkOnTheDataFolderAndTheDevice) {
    // The upload queue draws its posts from the run's data assets and reminds through its own scheduler.
    PostQueueManager& queue = PostQueueManager::Instance();
    // These checks compare addresses: the queue has to hold the run's own assets and not equal
    // copies of them.
    EXPECT_EQ(queue.rewardManager.Get(), &GameDataAssets::RewardValues());
    EXPECT_EQ(VLRewardManager::Instance(), &GameDataAssets::RewardValues()) << "the values are the loaded asset";
    EXPECT_EQ(queue.commentsPlayerData.Get(), &GameDataAssets::Comments());
    EXPECT_EQ(queue.gameData.Get(), &GameDataAssets::GameData());
    ASSERT_NE(queue.scheduleNotification.Get(), nullptr);
    EXPECT_EQ(queue.scheduleNotification.Get(), queue.GetNode().GetComponent<LocalNotificationsSystem>());
    EXPECT_EQ(queue.GetStaticTimeForPostType(UserPostType::dressup).hours, 2) << "the data's fixed waits";
    EXPECT_GT(RewardManager::Instance().GetFollowersForPost(UserPostType::dressup, 0), 0) << "the reward tables";

    // The tutorial's voices come from the content packs of the data folder.
    const std::shared_ptr<const Tutorial> tutorial = GameDataAssets::GenderTutorial();
    ASSERT_NE(tutorial, nullptr);
    auto voice = platform::ContentPacks::Current().LoadAudioClip(tutorial->GetTask(0).audio);
    Settle();
    // Value is read only after IsDone has been asserted, since the clip loads over frames and
    // Settle may stop at its limit.
    ASSERT_TRUE(voice->IsDone());
    EXPECT_NE(voice->Value(), nullptr) << tutorial->GetTask(0).audio.key;

    // The modules' consent is kept on the device.
    platform::ModuleConsents::Current().GrantDataPrivacyConsent(platform::ConsentModule::Advertising);
    EXPECT_TRUE(std::filesystem::exists(scope.Folders().device / "mobile" / platform::ModuleConsents::FileName));
}

// A copy of the game's data folder that DataFolder::Find() names while it lives.
class DataFolderCopy {
public:
    DataFolderCopy() {
        // The copy is made while Find() still names the source folder; once the variable is set,
        // it names the copy. The old value goes into a string of its own because a later setenv
        // may invalidate the pointer from getenv.
        std::filesystem::copy(DataFolder::Find(), Path(), std::filesystem::copy_options::recursive);
        if (const char* named = std::getenv("VELLORA_ASSETS")) previous_ = named;
        ::setenv("VELLORA_ASSETS", Path().c_str(), 1);
    }
    ~DataFolderCopy() {
        // An unset variable is not the same as an empty one, so without an earlier value it is
        // removed. This runs before the members are destroyed, so the variable stops naming the
        // folder before folder_ goes. Copies whose lifetimes overlap must end in reverse order, or
        // an older value is put back too soon.
        if (previous_) {
            ::setenv("VELLORA_ASSETS", previous_->c_str(), 1);
        } else {
            ::unsetenv("VELLORA_ASSETS");
        }
    }
    std::filesystem::path Path() const { return folder_.Path() / "data"; }

private:
    testsupport::TempDir folder_;
    std::optional<std::string> previous_;
};

TEST(GameServicesDataTest, ADataFileThatDoesNotLoadStopsStartUpNamingTheFile) {
    struct Case {
        const char* file;
        const char* content;  // null: the file is missing
    };
    // The faults cover a missing file, broken JSON (a lone brace), fields left out, an empty list,
    // and a number where a list is expected.
    for (const Case& fault : {Case{GameDataAssets::GenderTutorialFile, R"({"tutorialName": "GenderTutorial"})"},
                              Case{"rings/premium.json", nullptr},
                              Case{GameDataAssets::SceneLoaderFile, "{"},
                              Case{Bio_Container::DataFile, R"({"BioList": []})"},
                              Case{VLCommentsPlayerData::DataFile, R"({"username": []})"},
                              Case{PostWaitTimes::DataFile, nullptr},
                              Case{GoldRewardData::DataFile, R"({"baseRewardList": 3})"}}) {
        SCOPED_TRACE(fault.file);
        // A new copy for each case keeps the faults from piling up, so the file named in the
        // message can only be the one changed here. It is declared before the scope, so the
        // variable is already set when start-up looks for the folder.
        DataFolderCopy data;
        const std::filesystem::path file = data.Path() / fault.file;
        if (fault.content) {
            // The temporary stream replaces the content and closes at the end of the statement, so
            // the text is written out before the game starts.
            std::ofstream(file) << fault.content;
        } else {
            std::filesystem::remove(file);
        }
        try {
            testsupport::GameScope scope;
            ADD_FAILURE() << "the game started";
        } catch (const std::exception& error) {
            // Looks for the full path inside the copy, so a message with only the bare file name
            // fails.
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
    }
    // The copies are gone by now, so this scope starts on the usual folder and shows that the
    // failed starts left nothing in its way.
    testsupport::GameScope intact;
    EXPECT_NE(GameDataAssets::GenderTutorial(), nullptr) << "the data folder of the build starts the game";
}

TEST(GameServicesSceneTest, EverySceneStartsOnTheSameServicesAndMakesNoneOfItsOwn) {
    for (const std::string scene : {WelcomeSceneBuilder::SceneName, MainMenuSceneBuilder::SceneName}) {
        SCOPED_TRACE(scene);
        testsupport::GameScope scope;
        engine::Engine& engine = scope.Engine();
        ASSERT_TRUE(engine.Scenes().IsRegistered(scene));
        engine.Scenes().LoadScene(scene);
        testsupport::RunFrames(engine, 30);
        EXPECT_EQ(PersistentRoots(engine), RunWide) << "the scene placed nothing that lives for the run";
        EXPECT_EQ(engine.FindObjectsOfType<QAnalyticsController>(true).size(), 1u);
        EXPECT_EQ(engine.FindObjectsOfType<LocalNotificationSystem>(true).size(), 1u);
        EXPECT_TRUE(BeamableManager::Instance().active);
        EXPECT_TRUE(GetSocialManager::Instance().User().id.size() > 0) << "the social gateway connected";
    }
}

TEST(GameServicesSceneTest, TheScopeLeavesNoGlobalStateBehind) {
    {
        testsupport::GameScope scope;
        scope.Engine().Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        testsupport::RunFrames(scope.Engine(), 5);
        PlayerRecord::Current().Change([](PlayerCloudData& data) { data.credit = 7; });
        platform::Settings::Current().SetInt("left", 1);
        // Makes sure slots were filled, as the check for empty ones below would otherwise prove
        // nothing.
        EXPECT_FALSE(engine::ServiceSlots::Occupied().empty());
    }
    EXPECT_EQ(engine::ServiceSlots::Occupied(), Names{}) << "every slot empty";
    EXPECT_FALSE(engine::Engine::Exists());
    EXPECT_TRUE(engine::Dispatcher::Idle());
    // The default comes back because the key is gone; while a scope lives it reads 127.0.0.1.
    EXPECT_EQ(platform::Configuration::GetString("ntp.host.google", "none"), "none");

    // The next scope starts from nothing the last one left.
    testsupport::GameScope next;
    EXPECT_EQ(PlayerRecord::Current().Data().credit, PlayerCloudData{}.credit);
    EXPECT_FALSE(platform::Settings::Current().HasKey("left"));
}

TEST_F(GameServicesTest, AfterAFatalErrorTheRecordAndTheSettingsAreWrittenBeforeTheRunEnds) {
    Settle();
    auto& backend = BeamableManager::Instance();
    ASSERT_TRUE(backend.active);
    const std::filesystem::path folder = backend.cloudSavingService->LocalCloudFolder();
    std::filesystem::create_directories(folder);
    // Puts a save on disk first, so the test shows an existing file being brought up to date and
    // not just a first one being created.
    PlayerCloudDataManager::Instance().Sync();
    Settle();
    ASSERT_TRUE(std::filesystem::exists(folder / PlayerCloudDataManager::FileName));

    // Changed less than a save interval before the error: the save loop has not written it yet.
    PlayerRecord::Current().Change([](PlayerCloudData& data) { data.credit = 4242; });
    platform::Settings::Current().SetInt("MusicVolume", -12);
    // One frame only, so that the save loop's interval does not run out and the write is left to
    // SaveBeforeExit.
    Frames(1);
    scope.Services().SaveBeforeExit();

    std::ifstream in(folder / PlayerCloudDataManager::FileName, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto saved = PlayerCloudDataFormat::Decode(bytes);
    ASSERT_EQ(saved.outcome, PlayerCloudDataFormat::Outcome::Loaded);
    EXPECT_EQ(saved.record->credit, 4242u);
    EXPECT_FALSE(PlayerRecord::Current().Changed());
    // Only the main database file is copied. A value still waiting in an SQLite write-ahead log or
    // held by the open connection would be missing from the copy.
    std::filesystem::create_directories(scope.DataFolder() / "copy");
    std::filesystem::copy_file(scope.Folders().device / platform::SqliteSettingsStore::FileName,
                               scope.DataFolder() / "copy" / platform::SqliteSettingsStore::FileName);
    EXPECT_EQ(platform::SqliteSettingsStore::Open(scope.DataFolder() / "copy")->GetInt("MusicVolume"), -12)
        << "the settings are in the database file itself";
}

TEST_F(GameServicesTest, AHelpersErrorInAClickHandlerIsLoggedAndTheGameGoesOn) {
    engine->Scenes().LoadScene(WelcomeSceneBuilder::SceneName);
    Frames(1);
    // Above the scene's own layers: a control whose handler asks a helper for what it refuses (a rounding to 7,
    // not a multiple of 10), and one that counts its taps.
    engine::Node& layer = engine->Scenes().ActiveScene()->CreateRoot("Faults");
    layer.Rect().Stretch();
    layer.AddComponent<engine::Canvas>().SetSortingOrder(1000);
    // The two rectangles, 0 to 100 and 200 to 300 across, do not overlap, so a tap on one cannot
    // land on the other.
    engine::Node& faulty = testsupport::Place(layer, "Faulty", {0, 0, 100, 100});
    faulty.AddComponent<engine::Image>();
    faulty.AddComponent<engine::Button>().onClick.AddListener([] { MathExtensions::Round(14, 7); });
    engine::Node& counter = testsupport::Place(layer, "Counter", {200, 0, 100, 100});
    counter.AddComponent<engine::Image>();
    int taps = 0;
    counter.AddComponent<engine::Button>().onClick.AddListener([&taps] { ++taps; });
    Frames(1);
    // Capture starts after the scene and the controls are up, so the single error expected below
    // is the handler's.
    testsupport::LogCapture log;
    engine::Input::TapNode(faulty);
    Frames(2);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Must round to a positive multiple of 10"), std::string::npos);

    engine::Input::TapNode(counter);
    Frames(2);
    EXPECT_EQ(taps, 1) << "the game went on";
}

}  // namespace
}  // namespace vellora
