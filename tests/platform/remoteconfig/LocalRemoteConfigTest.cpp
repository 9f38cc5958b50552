/*
 * Tests a remote configuration service whose server is played by a JSON file and whose device copy
 * lives in a separate folder. A fetch answers on a later frame and reports where the values came
 * from: the service, the copy kept on the device, or neither. Subscribers push each origin into a
 * list that lasts for the whole test, so its order records the fetches of several runs. The last
 * test checks the typed reads of the configuration without an engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "engine/Time.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

namespace platform {
namespace {

const nlohmann::json userAttributes = {{"level", 0}, {"verified", false}};
const nlohmann::json appAttributes = {{"development", true}};

class LocalRemoteConfigTest : public testsupport::EngineTest {
protected:
    // Plays the remote side: rewriting this file changes what the service offers, while deleting
    // or keeping Device() decides whether there is a copy to fall back on.
    std::filesystem::path ServicesFile() const { return dir / "remoteconfig.json"; }
    std::filesystem::path Device() const { return dir / "device"; }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next fetch; earlier content is replaced.
    void WriteServices(const std::string& text) { std::ofstream(ServicesFile()) << text; }

    // One run of the game: a fresh service fetched once, with the origins it answered.
    std::unique_ptr<LocalRemoteConfig> Start() {
        auto service = std::make_unique<LocalRemoteConfig>(ServicesFile(), Device());
        // Assigning the member replaces the previous run's subscription, but origins is not
        // cleared, so answers pile up across runs.
        subscription = service->FetchCompleted().Subscribe([this](ConfigOrigin origin) { origins.push_back(origin); });
        return service;
    }

    testsupport::TempDir dir;
    engine::Subscription subscription;
    std::vector<ConfigOrigin> origins;
};

TEST_F(LocalRemoteConfigTest, RemoteValuesArriveAFrameLaterAndAreKeptOnTheDevice) {
    WriteServices(R"({"min_android_client": 105, "price_multiplier": 3, "achievements": {"first": [1, 2]}})");
    auto service = Start();
    // Runs two frames first so that the frame recorded for the call, checked below as 2, differs
    // from a counter that never moved.
    Frames(2);
    service->FetchConfigs(userAttributes, appAttributes);
    // The fetch returns before any answer, and until then reads give the caller's default.
    EXPECT_TRUE(origins.empty());
    EXPECT_EQ(service->Config().GetInt("price_multiplier", 0), 0);

    Frames(1);
    ASSERT_EQ(origins, std::vector<ConfigOrigin>{ConfigOrigin::Remote});
    EXPECT_EQ(service->Config().GetInt("min_android_client", 0), 105);
    EXPECT_EQ(service->Config().GetInt("price_multiplier", 0), 3);
    // Nested values come back as compact JSON text, without the spaces of the source.
    EXPECT_EQ(service->Config().GetJson("achievements", "{}"), R"({"first":[1,2]})");
    EXPECT_TRUE(std::filesystem::exists(Device() / LocalRemoteConfig::CacheFileName));

    ASSERT_EQ(service->Calls().size(), 1u);
    EXPECT_EQ(service->Calls()[0].userAttributes, userAttributes);
    EXPECT_EQ(service->Calls()[0].appAttributes, appAttributes);
    EXPECT_EQ(service->Calls()[0].frame, 2);
}

TEST_F(LocalRemoteConfigTest, OriginFollowsReachabilityAndTheDevicesCopy) {
    // First run without the service: nothing to fall back on.
    {
        auto service = Start();
        // There is neither a service answer nor a copy from an earlier run, which leaves only the
        // defaults.
        service->FailNextFetches(1);
        service->FetchConfigs(userAttributes, appAttributes);
        Frames(1);
        EXPECT_EQ(service->Config().GetInt("price_multiplier", 0), 0);
    }
    // The service reached once.
    WriteServices(R"({"price_multiplier": 2})");
    {
        auto service = Start();
        service->FetchConfigs(userAttributes, appAttributes);
        Frames(1);
    }
    // Later runs without it answer with the copy, even after the service changed.
    WriteServices(R"({"price_multiplier": 7})");
    {
        auto service = Start();
        service->FailNextFetches(1);
        service->FetchConfigs(userAttributes, appAttributes);
        Frames(1);
        // The file already says 7, so 2 can only come from the copy the previous run kept.
        EXPECT_EQ(service->Config().GetInt("price_multiplier", 0), 2);
        service->FetchConfigs(userAttributes, appAttributes);  // the failure was for one fetch only
        Frames(1);
        EXPECT_EQ(service->Config().GetInt("price_multiplier", 0), 7);
    }
    // Four fetches over three runs: failed without a copy, reached, failed with a copy, reached
    // again.
    EXPECT_EQ(origins, (std::vector<ConfigOrigin>{ConfigOrigin::Default, ConfigOrigin::Remote, ConfigOrigin::Cached,
                                                  ConfigOrigin::Remote}));
}

TEST_F(LocalRemoteConfigTest, MissingServicesFileIsAServiceWithNothingSet) {
    auto service = Start();
    service->FetchConfigs(userAttributes, appAttributes);
    Frames(1);
    // A missing file still counts as a reached service, so the origin is Remote and not Default.
    EXPECT_EQ(origins, std::vector<ConfigOrigin>{ConfigOrigin::Remote});
    EXPECT_EQ(service->Config().GetJson("achievements", "{}"), "{}");
}

TEST_F(LocalRemoteConfigTest, BrokenFilesFallBackWithAWarning) {
    // The cache is the text put on the device before the fetch, or nothing for a device without a
    // copy. The first service text is invalid for its trailing comma, the second is valid JSON but
    // not an object, and in the third both service and copy are cut short. The warning is a
    // fragment looked for in the log.
    const struct {
        const char* services;
        std::optional<const char*> cache;
        ConfigOrigin origin;
        int multiplier;
        const char* warning;
    } cases[] = {
        {R"({"price_multiplier": 2,})", R"({"price_multiplier": 5})", ConfigOrigin::Cached, 5, "is not a readable"},
        {R"([1, 2])", std::nullopt, ConfigOrigin::Default, 0, "is not a readable"},
        {R"({"price_multiplier": )", "{truncated", ConfigOrigin::Default, 0, "unreadable remote configuration copy"},
    };
    for (const auto& c : cases) {
        // The folder outlives each pass, so without this the copy of the first case would answer
        // the second.
        std::filesystem::remove_all(Device());
        if (c.cache) {
            std::filesystem::create_directories(Device());
            std::ofstream(Device() / LocalRemoteConfig::CacheFileName) << *c.cache;
        }
        WriteServices(c.services);
        origins.clear();
        // A fresh capture for each case keeps an earlier warning from satisfying a later check.
        testsupport::LogCapture log;
        auto service = Start();
        service->FetchConfigs(userAttributes, appAttributes);
        Frames(1);
        EXPECT_EQ(origins, std::vector<ConfigOrigin>{c.origin}) << c.services;
        EXPECT_EQ(service->Config().GetInt("price_multiplier", 0), c.multiplier) << c.services;
        EXPECT_TRUE(log.Contains(c.warning)) << c.services;
    }
}

TEST_F(LocalRemoteConfigTest, ACopyTheDeviceCannotKeepLeavesTheAnswerAndWarns) {
    WriteServices(R"({"price_multiplier": 6})");
    // An ordinary file at the folder's path makes it impossible to create anything below it.
    std::ofstream(Device()) << "a file where the device folder belongs";
    testsupport::LogCapture log;
    auto service = Start();
    service->FetchConfigs(userAttributes, appAttributes);
    Frames(1);
    EXPECT_EQ(origins, std::vector<ConfigOrigin>{ConfigOrigin::Remote});
    EXPECT_EQ(service->Config().GetInt("price_multiplier", 0), 6);
    EXPECT_TRUE(log.Contains("Could not keep a copy of the remote configuration"));
}

TEST_F(LocalRemoteConfigTest, LatencyByFramesAndByClock) {
    auto service = Start();
    service->SetLatencyFrames(3);
    service->FetchConfigs(userAttributes, appAttributes);
    // One frame short of the latency of three.
    Frames(2);
    EXPECT_TRUE(origins.empty());
    Frames(1);
    EXPECT_EQ(origins.size(), 1u);

    service->SetLatencyFrames(1);
    service->SetLatencySeconds(3600);
    service->FetchConfigs(userAttributes, appAttributes);
    // The frame latency is long over, but the clock has not moved: both conditions must hold
    // before the answer arrives.
    Frames(5);
    EXPECT_EQ(origins.size(), 1u);
    clock->AdvanceSeconds(3600);
    Frames(1);
    EXPECT_EQ(origins.size(), 2u);
}

TEST_F(LocalRemoteConfigTest, HeldAnswersAreReleasedInAnyOrderOrLost) {
    WriteServices(R"({"price_multiplier": 4})");
    {
        auto first = Start();  // leaves the device's copy
        first->FetchConfigs(userAttributes, appAttributes);
        Frames(1);
    }
    // Drops the Remote origin of the run above, so only the held fetches are counted.
    origins.clear();
    auto service = Start();
    service->SetHoldAnswers(true);
    // The failure belongs to the first fetch made, whatever order the answers are released in.
    service->FailNextFetches(1);
    service->FetchConfigs(userAttributes, appAttributes);  // will answer from the copy
    service->FetchConfigs(userAttributes, appAttributes);  // will answer from the service
    service->FetchConfigs(userAttributes, appAttributes);  // will be lost
    Frames(3);
    EXPECT_TRUE(origins.empty());
    // An assertion, because the releases below address held answers by index.
    ASSERT_EQ(service->HeldAnswers(), 3u);

    // Releasing the second answer first gives Remote, then the first gives Cached; the expected
    // list is therefore the reverse of the order of the fetches.
    service->ReleaseHeldAnswer(1);
    Frames(1);
    service->ReleaseHeldAnswer(0);
    Frames(1);
    service->DropHeldAnswers();
    // Long enough for the third answer to arrive if dropping had only delayed it.
    Frames(3);
    EXPECT_EQ(origins, (std::vector<ConfigOrigin>{ConfigOrigin::Remote, ConfigOrigin::Cached}));
}

TEST_F(LocalRemoteConfigTest, AnswerForAServiceThatIsGoneIsDropped) {
    auto service = Start();
    service->FetchConfigs(userAttributes, appAttributes);
    // Destroys the service with an answer still on its way; the frames that follow must not call
    // the subscriber.
    service.reset();
    Frames(2);
    EXPECT_TRUE(origins.empty());
}

TEST(AppConfig, ReadsWithDefaultsForAbsentOrOtherKinds) {
    AppConfig config(nlohmann::json::parse(R"({
        "int": 12, "negative": -3, "float": 2.5, "text": "7", "huge": 3000000000, "tiny": -3000000000,
        "json_text": "{\"a\":1}", "object": {"b": [true]}, "flag": false
    })"));
    EXPECT_EQ(config.GetInt("int", 1), 12);
    EXPECT_EQ(config.GetInt("negative", 1), -3);
    // No conversion is made: 2.5 is not cut to 2, "7" is not parsed and false is not 0. 3000000000
    // and its negative lie outside the 32-bit range of -2147483648 to 2147483647, so they give the
    // default and do not wrap.
    for (const char* key : {"float", "text", "huge", "tiny", "object", "flag", "absent"}) {
        EXPECT_EQ(config.GetInt(key, 1), 1) << key;
    }
    // A text value is handed out as its content, without quotes or escapes, while other kinds are
    // written out as JSON.
    EXPECT_EQ(config.GetJson("json_text", "{}"), R"({"a":1})");
    EXPECT_EQ(config.GetJson("object", "{}"), R"({"b":[true]})");
    EXPECT_EQ(config.GetJson("int", "{}"), "12");
    EXPECT_EQ(config.GetJson("absent", "{}"), "{}");

    AppConfig notAnObject(nlohmann::json::array({1, 2}));
    // The key "0" is not taken as an index into the array; a root that is not an object has no
    // keys.
    EXPECT_EQ(notAnObject.GetInt("0", 9), 9);
}

}  // namespace
}  // namespace platform
