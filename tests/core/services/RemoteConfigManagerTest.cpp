/*
 * Checks how the remote config manager fetches its values once per run, applies them and announces
 * them. The local service reads a JSON file and keeps a copy in a device folder, so a fetch ends
 * with remote values, the device's copy, or only defaults. Remote and cached values raise
 * RemoteConfigLoaded; defaults raise RemoteConfigDefaultsOnly and lead to another attempt after
 * the retry interval. A test writes the file, calls Run(), and uses Quit() to begin another run
 * over the same folders.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "core/services/RemoteConfigManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

namespace {

using platform::ConfigOrigin;
using platform::LocalRemoteConfig;
using vellora::RemoteConfigManager;

class RemoteConfigManagerTest : public testsupport::EngineTest {
protected:
    // The messages on the origin of the values are looked for in the log, so debug lines have to
    // be on before a manager runs.
    RemoteConfigManagerTest() { engine::Log::SetDebugEnabled(true); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before any service reads it.
    void WriteServices(const std::string& text) { std::ofstream(dir / "remoteconfig.json") << text; }

    // One run of the game: a new service over the same files, the manager started in the test scene and given
    // one frame to answer. `failingFetches` fetches fail as if the service could not be reached.
    RemoteConfigManager& Run(int failingFetches = 0) {
        service = std::make_shared<LocalRemoteConfig>(dir / "remoteconfig.json", dir / "device");
        // Set before the manager gets the service, because the first fetch can follow soon after.
        service->FailNextFetches(failingFetches);
        TestScene();
        auto& manager = RemoteConfigManager::Instance();
        manager.SetService(service);
        // The first frame starts the manager and its fetch, the second brings the answer.
        Frames(2);
        return manager;
    }

    // Ends the run: a fresh engine, as after quitting and starting the game again.
    void Quit() {
        // The old engine is destroyed before the new one is made, so two never exist together.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        loaded = 0;
    }

    testsupport::TempDir dir;
    testsupport::LogCapture log;
    std::shared_ptr<LocalRemoteConfig> service;
    int loaded = 0;
    // The event belongs to the class, not to one manager, so this one subscription keeps counting
    // after Quit(). Being declared last, it is destroyed before the counter it writes to.
    engine::Subscription subscription = RemoteConfigManager::RemoteConfigLoaded.Subscribe([this] { ++loaded; });
};

TEST_F(RemoteConfigManagerTest, RemoteValuesAreAppliedAndAnnouncedOnceAfterOneFetchWithTheAttributes) {
    WriteServices(R"({"min_android_client": 1013, "price_multiplier": 2})");
    // The steps of Run() are written out here so that the state between the fetch and its answer
    // can be checked.
    service = std::make_shared<LocalRemoteConfig>(dir / "remoteconfig.json", dir / "device");
    TestScene();
    auto& manager = RemoteConfigManager::Instance();
    manager.SetService(service);
    Frames(1);
    ASSERT_EQ(service->Calls().size(), 1u) << "fetches when it starts";
    EXPECT_EQ(loaded, 0) << "the answer comes later";
    EXPECT_EQ(manager.Config.GetInt("min_android_client", 0), 0) << "empty before the answer";

    Frames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(manager.remoteContentLoaded);
    EXPECT_EQ(manager.Config.GetInt("min_android_client", 0), 1013);
    EXPECT_TRUE(log.Contains("[RemoteConfig Debug] Using Remote values"));
    // A player with nothing stored yet is sent as level 0 and not verified.
    EXPECT_EQ(service->Calls()[0].userAttributes, (nlohmann::json{{"level", 0}, {"verified", false}}));
    EXPECT_EQ(service->Calls()[0].appAttributes, (nlohmann::json{{"development", true}}));

    Seconds(60);
    EXPECT_EQ(service->Calls().size(), 1u) << "one fetch per run";
    EXPECT_EQ(loaded, 1);
}

TEST_F(RemoteConfigManagerTest, OfflineRunUsesTheDevicesCopyAndAnnouncesItLikeRemoteValues) {
    WriteServices(R"({"min_android_client": 1012})");
    // This successful run leaves the copy on the device that the offline run depends on.
    Run();
    ASSERT_EQ(loaded, 1);

    Quit();
    WriteServices(R"({"min_android_client": 2000})");  // changed while this device cannot reach the service
    auto& manager = Run(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(manager.remoteContentLoaded);
    // 1012 comes from the copy; 2000 would mean that the failed fetch had reached the file after
    // all.
    EXPECT_EQ(manager.Config.GetInt("min_android_client", 0), 1012);
    EXPECT_TRUE(log.Contains("[RemoteConfig Debug] Using cached values"));
}

TEST_F(RemoteConfigManagerTest, FirstRunWithoutTheServiceAnnouncesNothingAndAsksAgainUntilItAnswers) {
    WriteServices(R"({"min_android_client": 7})");
    auto& manager = Run(3);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(manager.remoteContentLoaded);
    EXPECT_EQ(manager.Config.GetInt("min_android_client", 0), 0);
    EXPECT_TRUE(log.Contains("[RemoteConfig Debug] No settings loaded"));

    // Two more failures, then the service answers; each attempt waits the retry interval.
    Seconds(RemoteConfigManager::RetryIntervalSeconds - 0.1);
    EXPECT_EQ(service->Calls().size(), 1u);
    // Three more intervals bring attempts two, three and four. The first three use up the failures
    // set in Run(3), and the fourth is answered.
    Seconds(3 * RemoteConfigManager::RetryIntervalSeconds);
    ASSERT_EQ(service->Calls().size(), 4u);
    const auto& calls = service->Calls();
    for (std::size_t i = 1; i < calls.size(); ++i) {
        // Calls carry their frame number. At 60 frames a second an interval is 60 times its
        // seconds, less one frame for rounding.
        EXPECT_GE(calls[i].frame - calls[i - 1].frame, 60 * RemoteConfigManager::RetryIntervalSeconds - 1);
    }
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(manager.remoteContentLoaded);
    EXPECT_EQ(manager.Config.GetInt("min_android_client", 0), 7);

    Seconds(60);
    EXPECT_EQ(service->Calls().size(), 4u) << "no more fetches once values are in place";
}

TEST_F(RemoteConfigManagerTest, EachAnswerOfDefaultsIsAnnouncedAndARetryStartsNoSecondRepeat) {
    int defaults = 0;
    auto counting = RemoteConfigManager::RemoteConfigDefaultsOnly.Subscribe([&defaults] { ++defaults; });
    auto& manager = Run(3);
    EXPECT_EQ(defaults, 1);

    // The player's retry answers defaults too, while the repeat already waits: still one repeat.
    manager.FetchAgain();
    Frames(2);
    EXPECT_EQ(defaults, 2);
    Seconds(RemoteConfigManager::RetryIntervalSeconds + 0.1);
    // Three calls: the first, the player's and one repeat. A repeat started for each failure would
    // have made four.
    EXPECT_EQ(service->Calls().size(), 3u);
    EXPECT_EQ(defaults, 3);
    Seconds(RemoteConfigManager::RetryIntervalSeconds);
    // The fourth fetch succeeds, so it counts as loaded and leaves the number of defaults at 3.
    EXPECT_EQ(service->Calls().size(), 4u);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(defaults, 3);
}

TEST_F(RemoteConfigManagerTest, KeysReadWithTheirDefaults) {
    struct Case {
        const char* services;
        int minClient;
        int priceMultiplier;
        std::string achievements;
    };
    // An object comes back as compact JSON text, and a string comes back as written, with its
    // space. Missing keys give the caller's default, and so do values of the wrong type: "1013" is
    // text and 2.5 is not whole, so both read as 0.
    const std::vector<Case> cases = {
        {R"({"min_android_client": 1013, "price_multiplier": 2, "achievements": {"achievement_version": 3}})", 1013,
         2, R"({"achievement_version":3})"},
        {R"({"achievements": "{\"achievement_version\": 4}"})", 0, 0, R"({"achievement_version": 4})"},
        {"{}", 0, 0, "{}"},
        {R"({"min_android_client": "1013", "price_multiplier": 2.5})", 0, 0, "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.services);
        // Each case needs its own run, because a manager with values in place does not fetch
        // again. It also sets `loaded` back to 0.
        Quit();
        WriteServices(c.services);
        auto& manager = Run();
        // Holds for "{}" as well: an answer without keys is still an answer and is announced.
        ASSERT_EQ(loaded, 1);
        EXPECT_EQ(manager.Config.GetInt("min_android_client", 0), c.minClient);
        EXPECT_EQ(manager.Config.GetInt("price_multiplier", 0), c.priceMultiplier);
        EXPECT_EQ(manager.Config.GetJson("achievements", "{}"), c.achievements);
    }
}

TEST_F(RemoteConfigManagerTest, DefaultsOnlyLeaveTheValuesInEffectAndOtherOriginsChangeNothing) {
    WriteServices(R"({"price_multiplier": 3})");
    auto& manager = Run();
    ASSERT_EQ(loaded, 1);

    // 7 is not an origin the manager handles, so neither the flag nor the values may move.
    manager.ApplyRemoteSettings(static_cast<ConfigOrigin>(7));
    EXPECT_TRUE(manager.remoteContentLoaded);
    manager.ApplyRemoteSettings(ConfigOrigin::Default);
    EXPECT_FALSE(manager.remoteContentLoaded);
    // Defaults clear the flag but keep the 3 already applied, so a price does not jump back in the
    // middle of a run.
    EXPECT_EQ(manager.Config.GetInt("price_multiplier", 0), 3);
    EXPECT_EQ(loaded, 1);
}

TEST_F(RemoteConfigManagerTest, OneManagerForTheRunThatSurvivesSceneLoadsAndFetchesAlone) {
    service = std::make_shared<LocalRemoteConfig>(dir / "remoteconfig.json", dir / "device");
    // A manager placed in the scene becomes the one Instance() returns, so none is made on demand.
    auto& first = TestScene().CreateRoot("Placed").AddComponent<RemoteConfigManager>();
    EXPECT_EQ(&RemoteConfigManager::Instance(), &first);
    auto& second = TestScene().CreateRoot("Second").AddComponent<RemoteConfigManager>();
    first.SetService(service);
    // Both are given the service, so the single call counted below shows that the duplicate never
    // fetched.
    second.SetService(service);
    EXPECT_EQ(&RemoteConfigManager::Instance(), &first);
    Frames(2);
    EXPECT_EQ(engine->FindObjectsOfType<RemoteConfigManager>().size(), 1u) << "the second destroyed its object";
    EXPECT_EQ(service->Calls().size(), 1u);
    EXPECT_EQ(loaded, 1);

    // An empty scene, so a manager found after the load can only be the one carried over.
    engine->Scenes().Register("Other", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Other");
    Frames(1);
    EXPECT_EQ(&RemoteConfigManager::Instance(), &first);
}

TEST_F(RemoteConfigManagerTest, MadeOnDemandAndFetchesOnceGivenItsService) {
    auto& manager = RemoteConfigManager::Instance();
    EXPECT_EQ(manager.GetNode().Name(), "RemoteConfigManager");
    // The manager starts without a service; it must wait without announcing anything.
    Frames(3);
    EXPECT_EQ(loaded, 0);
    service = std::make_shared<LocalRemoteConfig>(dir / "remoteconfig.json", dir / "device");
    manager.SetService(service);
    // One frame is enough here because the manager has already started. Elsewhere the first frame
    // goes to the start.
    Frames(1);
    EXPECT_EQ(service->Calls().size(), 1u);
    EXPECT_EQ(loaded, 1);
}

}  // namespace
