#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "platform/analytics/LocalAppAnalytics.h"
#include "platform/analytics/LocalAttribution.h"
#include "platform/analytics/LocalEngineAnalytics.h"
#include "platform/analytics/LocalFacebookAppEvents.h"
#include "platform/analytics/LocalGameAnalytics.h"
#include "platform/analytics/LocalScreenRecorder.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "shell/analytics/AdjustManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/analytics/QCrashlyticsManager.h"
#include "shell/analytics/QEngineAnalyticsManager.h"
#include "shell/analytics/QFacebookAnalyticsManager.h"
#include "shell/analytics/QGameAnalyticsManager.h"
#include "shell/analytics/QSmartlookAnalyticsManager.h"

namespace vellora {
namespace {

using E = ANALYTICS_EVENTS;
using Json = nlohmann::ordered_json;
using platform::AnalyticsEnumValue;
using platform::AppAnalyticsParameter;

// Parses one JSON document per line. A file that cannot be opened gives an empty list, so callers
// assert the size before they index. The ordered JSON type keeps keys as they were written, which
// lets a dump be compared as text, key order included.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// Returns the raw text, so a search also covers anything that parsing into fields would pass over.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AnalyticsAdaptersTest : public testsupport::EngineTest {
protected:
    // Replaces the settings with an in-memory store, so nothing stored on the machine or by
    // another test decides whether events are sent.
    AnalyticsAdaptersTest() { scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>()); }

    // Puts each adapter on a root node of its own and passes the remaining arguments to its
    // constructor, usually the service it reports to.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return TestScene().CreateRoot("Adapter").AddComponent<T>(std::forward<Args>(args)...);
    }

    // The folder the local services write under. It lies inside the temporary folder, so tests do
    // not see each other's files.
    std::filesystem::path Device() const { return dir / "device"; }

    testsupport::TempDir dir;
};

// The position in analyticsManagers is the slot, and the controller serves one slot per frame.
// Slot 0 therefore records on the frame of the send, slot 1 one frame later, and so on up to slot
// 4 at four frames later. The last slot is empty and must do no harm.
TEST_F(AnalyticsAdaptersTest, EveryServiceRecordsWhatTheGameReportedOneFrameApart) {
    auto engineAnalytics = std::make_shared<platform::LocalEngineAnalytics>(Device());
    auto app = std::make_shared<platform::LocalAppAnalytics>(Device());
    auto recorder = std::make_shared<platform::LocalScreenRecorder>(Device());
    auto game = std::make_shared<platform::LocalGameAnalytics>(Device());
    auto facebook = std::make_shared<platform::LocalFacebookAppEvents>(Device());
    engine::Node& node = TestScene().CreateRoot("Analytics");
    auto& controller = node.AddComponent<QAnalyticsController>();
    controller.analyticsManagers = {
        &node.AddComponent<QEngineAnalyticsManager>(engineAnalytics),
        &node.AddComponent<QCrashlyticsManager>(app),
        &node.AddComponent<QSmartlookAnalyticsManager>(recorder),
        &node.AddComponent<QGameAnalyticsManager>(game),
        &node.AddComponent<QFacebookAnalyticsManager>(facebook),
        nullptr,
    };
    Frames(2);  // the adapters start; the dependency check and Facebook answer a frame later

    // Taken before the first send, as the frame numbers expected below are counted from it.
    const std::int64_t sent = engine::Time::FrameCount();
    controller.SendEvent(E::LOADING_TIME, AnalyticsParameters{{"initial_screen", std::string("Splash")},
                                                              {"final_screen", std::string("MainMenu")},
                                                              {"loading_time", 1.5f}});
    // Sent in the same frame as the event above. The two run side by side, so each service
    // receives both on one frame, the loading event first.
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SINK, "VelloraMoney", 25.0f, "InstantUpload",
                                            "post_upload");
    // The last service is reached four frames after the send; the fifth frame is slack.
    Frames(5);

    // 1.5 has an exact binary form, so the float comes out of the conversion to JSON as the same
    // short text.
    const std::string loading = R"({"initial_screen":"Splash","final_screen":"MainMenu","loading_time":1.5})";
    // This form keeps the flow type as an object with both its name and its number. The app
    // analytics and game analytics services each get only one of the two.
    const std::string resource = R"({"flowType":{"name":"SINK","number":2},"currency":"VelloraMoney","amount":25.0,)"
                                 R"("itemType":"InstantUpload","itemId":"post_upload"})";
    const auto folder = Device() / "analytics";

    auto lines = ReadLines(folder / platform::LocalEngineAnalytics::FileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["frame"], sent);
    EXPECT_EQ(lines[0]["name"], "loading_time");
    EXPECT_EQ(lines[0]["parameters"].dump(), loading);
    EXPECT_EQ(lines[1]["name"], "new_resource_event");
    EXPECT_EQ(lines[1]["parameters"].dump(), resource);

    lines = ReadLines(folder / platform::LocalAppAnalytics::FileName);
    // Two lines come from start-up and two from events: the dependency check must come first, then
    // the app is fetched, and only then are events logged.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "CheckAndFixDependencies");
    EXPECT_EQ(lines[1]["call"], "DefaultApp");
    EXPECT_EQ(lines[2]["frame"], sent + 1);
    EXPECT_EQ(lines[2]["name"], "loading_time");
    // This service takes a list of typed parameters in place of one object, and the float is
    // widened to a double.
    EXPECT_EQ(lines[2]["parameters"].dump(), R"([{"name":"initial_screen","text":"Splash"},)"
                                             R"({"name":"final_screen","text":"MainMenu"},)"
                                             R"({"name":"loading_time","double":1.5}])");
    // An enumeration is passed on by its name, and its number is dropped.
    EXPECT_EQ(lines[3]["parameters"][0].dump(), R"({"name":"flowType","text":"SINK"})");

    lines = ReadLines(folder / platform::LocalScreenRecorder::FileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "EnableCrashReportLink");
    EXPECT_EQ(lines[1]["frame"], sent + 2);
    // The time cannot be known beforehand, so it is copied from the line itself. Comparing the
    // whole dump still shows that the event went out with its name alone, as a parameters key
    // would make the texts differ.
    EXPECT_EQ(lines[1].dump(), Json({{"frame", sent + 2}, {"time", lines[1]["time"]}, {"call", "CustomEvent"},
                                     {"name", "loading_time"}})
                                   .dump());

    lines = ReadLines(folder / platform::LocalGameAnalytics::FileName);
    // Two events were sent but one arrived besides the start-up line: this adapter forwards
    // resource events and leaves the loading event out.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "Initialize");
    EXPECT_EQ(lines[1]["frame"], sent + 3);
    EXPECT_EQ(lines[1]["call"], "ResourceEvent");
    EXPECT_EQ(lines[1]["flowType"], 2);
    // Compared as text because the JSON library treats 25 and 25.0 as equal numbers; the dump
    // shows that the amount was sent as a floating-point value.
    EXPECT_EQ(lines[1]["amount"].dump(), "25.0");
    EXPECT_EQ(lines[1]["itemId"], "post_upload");

    lines = ReadLines(folder / platform::LocalFacebookAppEvents::FileName);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "Initialize");
    EXPECT_EQ(lines[1]["call"], "ActivateApp");
    // The activation has to follow a finished initialisation, which the service notes in this
    // field.
    EXPECT_EQ(lines[1]["initialized"], true);
    EXPECT_EQ(lines[2]["frame"], sent + 4);
    EXPECT_EQ(lines[2]["parameters"].dump(), loading);
    EXPECT_TRUE(lines[2]["valueToSum"].is_null());
    EXPECT_EQ(lines[3]["parameters"].dump(), resource);
}

// The service knows text, 64-bit integers and doubles, and the table covers how the other kinds
// are fitted in. Signed integers widen to 64 bits and floats to doubles. Unsigned 64-bit values
// become text, as 18446744073709551615 would not fit a signed integer. Booleans become True or
// False, and an enumeration without a name becomes its number as text.
TEST_F(AnalyticsAdaptersTest, AppAnalyticsParametersTakeTheSdkKinds) {
    const struct {
        const char* name;
        AnalyticsParameters map;
        std::vector<AppAnalyticsParameter> expected;
    } cases[] = {
        {"loading time",
         {{"loading_time", 1.5f}, {"initial_screen", std::string("Splash")}, {"final_screen", std::string("Feed")}},
         {{"loading_time", 1.5}, {"initial_screen", std::string("Splash")}, {"final_screen", std::string("Feed")}}},
        {"post uploaded",
         {{"type", AnalyticsEnumValue{1, "MemeV0"}},
          {"likes", std::uint64_t{120}},
          {"comments", std::uint64_t{18'446'744'073'709'551'615ULL}},
          {"credit", 40},
          {"followers", 3},
          {"boost", true}},
         {{"type", std::string("MemeV0")},
          {"likes", std::string("120")},
          {"comments", std::string("18446744073709551615")},
          {"credit", std::int64_t{40}},
          {"followers", std::int64_t{3}},
          {"boost", std::string("True")}}},
        {"follower change", {{"amount", std::int64_t{-5'000'000'000}}}, {{"amount", std::int64_t{-5'000'000'000}}}},
        {"double, false, unnamed enumeration",
         {{"ratio", 0.25}, {"status", false}, {"gender", AnalyticsEnumValue{7, ""}}},
         {{"ratio", 0.25}, {"status", std::string("False")}, {"gender", std::string("7")}}},
    };
    for (const auto& c : cases) {
        // Whole lists are compared, so the order of the map has to survive the conversion as well.
        EXPECT_EQ(QCrashlyticsManager::ToParameters(c.map), c.expected) << c.name;
    }
}

TEST_F(AnalyticsAdaptersTest, AppAnalyticsDropsEventsUntilItsDependenciesAreAvailable) {
    auto app = std::make_shared<platform::LocalAppAnalytics>(Device());
    // Held keeps the answer back until the test releases it, which leaves time to send an event
    // while the dependencies are still unknown.
    app->ScriptDependencyCheck(platform::DependencyStatus::Available, platform::LocalAppAnalytics::Delivery::Held);
    auto& manager = Add<QCrashlyticsManager>(app);
    manager.Init();

    testsupport::LogCapture log;
    manager.SendEvent(E::TUTORIAL_BEGIN, nullptr);
    EXPECT_TRUE(log.Contains("Can't log event: tutorial_begin to firebase because dependencies are not resolved yet!"));
    // The answer is released on the main thread here and counts at once; no frame is needed before
    // the next line.
    app->CompleteHeldChecks();
    EXPECT_TRUE(manager.IsDependencyResolved());
    manager.SendEvent(E::TUTORIAL_COMPLETE, nullptr);

    auto calls = app->Calls();
    // The three calls are the check, the fetch of the app and the one event sent after the answer.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].call, "DefaultApp");
    EXPECT_EQ(calls[2].arguments.dump(), R"({"name":"tutorial_complete"})");  // the dropped event never arrives
    EXPECT_EQ(manager.eventName, "tutorial_complete");
}

// The answer comes on a worker thread, while the adapter's state and its log lines belong to the
// main thread. The adapter therefore has to leave the answer for a later frame. Both a good and a
// bad status are tried, as the error message must wait for the main thread too.
TEST_F(AnalyticsAdaptersTest, ADependencyAnswerFromAWorkerThreadTakesEffectOnTheMainThread) {
    const struct {
        platform::DependencyStatus status;
        bool resolved;
        const char* error;
    } cases[] = {
        {platform::DependencyStatus::Available, true, nullptr},
        {platform::DependencyStatus::UnavailableOther, false, "Could not resolve all Firebase dependencies: UnavailableOther"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::DependencyStatusName(c.status));
        // Each case writes to a folder named after its status, so the two services do not share a
        // file.
        auto app = std::make_shared<platform::LocalAppAnalytics>(dir / platform::DependencyStatusName(c.status));
        app->ScriptDependencyCheck(c.status, platform::LocalAppAnalytics::Delivery::WorkerThread);
        auto& manager = Add<QCrashlyticsManager>(app);
        testsupport::LogCapture log;
        manager.Init();
        // After the join the worker has surely delivered its answer. If the checks below still see
        // nothing, that is because the adapter is waiting for the main thread and not because the
        // worker was slow.
        app->JoinWorkers();
        EXPECT_FALSE(manager.IsDependencyResolved()) << "not before the main thread takes the answer";
        EXPECT_TRUE(log.Errors().empty());
        Frames(1);
        EXPECT_EQ(manager.IsDependencyResolved(), c.resolved);
        EXPECT_EQ(log.Errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});

        manager.SendEvent(E::SIGN_UP, nullptr);
        auto calls = app->Calls();
        // With a bad status the check remains the last call: the app is not fetched and the event
        // is not logged.
        EXPECT_EQ(calls.back().call, c.resolved ? "LogEvent" : "CheckAndFixDependencies");
    }
}

// Events sent before the service is ready wait in a queue and go out in order once it is. The
// activation comes ahead of them, and later events go straight through.
TEST_F(AnalyticsAdaptersTest, FacebookHoldsEventsUntilInitialisedThenSendsThemInOrder) {
    auto facebook = std::make_shared<platform::LocalFacebookAppEvents>(Device());
    auto& manager = Add<QFacebookAnalyticsManager>(facebook);
    manager.Init();
    {
        // The map lives only in this block, so the adapter has to keep a copy. Holding on to the
        // pointer would leave it dangling by the time the queue is sent.
        AnalyticsParameters map = {{"status", true}};
        manager.SendEvent(E::MUSIC_TOGGLE, &map);
    }  // the sender's map is gone before the SDK is ready
    manager.SendEvent(E::SFX_TOGGLE, nullptr);
    manager.OnApplicationPause(false);  // an activation while initialising waits for the same initialisation
    EXPECT_EQ(manager.HeldEvents(), 2u);
    // Only Initialize has been called so far; the activation above must not start a second one.
    ASSERT_EQ(facebook->Calls().size(), 1u);

    Frames(1);
    // Going into the background makes no call. Coming back makes one, the second ActivateApp in
    // the list below.
    manager.OnApplicationPause(true);
    manager.OnApplicationPause(false);
    manager.SendEvent(E::VIBRATE_TOGGLE, nullptr);
    EXPECT_EQ(manager.HeldEvents(), 0u);

    std::vector<std::string> calls;
    for (const auto& call : facebook->Calls()) {
        // Adds the event name where a call has one, so that a single list shows both the order of
        // calls and which event each carried.
        calls.push_back(call.call + (call.arguments.contains("name") ? " " + call.arguments["name"].get<std::string>() : ""));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "ActivateApp", "LogAppEvent music_toggle",
                                               "LogAppEvent sfx_toggle", "ActivateApp", "LogAppEvent vibrate_toggle"}));
    // Indexes 2 and 3 are the two events that waited: the first still has its parameter, and the
    // second still has none.
    EXPECT_EQ(*facebook->Calls()[2].parameters, (AnalyticsParameters{{"status", true}}));
    EXPECT_FALSE(facebook->Calls()[3].parameters);
}

TEST_F(AnalyticsAdaptersTest, GameAnalyticsSendsOnlyWellFormedResourceEvents) {
    const auto sink = AnalyticsEnumValue{2, "SINK"};
    // Builds a complete resource event in which only the flow type and the amount vary, the two
    // values whose kind the cases below try out.
    auto resource = [&](AnalyticsValue flow, AnalyticsValue amount) {
        return AnalyticsParameters{{"flowType", std::move(flow)},
                                   {"currency", std::string("VelloraMoney")},
                                   {"amount", std::move(amount)},
                                   {"itemType", std::string("InstantUpload")},
                                   {"itemId", std::string("post_upload")}};
    };
    auto withoutItemId = resource(sink, 25);
    // The item id is the last pair, so this leaves a map with one required key missing.
    withoutItemId.pop_back();
    // The adapter takes several number kinds for the amount and sends them all as floating point:
    // an integer 25 arrives as 25.0. The flow may be an enumeration or a plain number, but 7 names
    // no known flow and is refused. An event of another kind is ignored without a warning, since
    // only a malformed resource event is worth one.
    const struct {
        const char* name;
        ANALYTICS_EVENTS event;
        std::optional<AnalyticsParameters> map;
        const char* expected;  // the record's flowType and amount, or null for nothing sent
        bool warned;
    } cases[] = {
        {"32-bit amount", E::NEW_RESOURCE_EVENT, resource(sink, 25), "2 25.0", false},
        {"float amount, source", E::NEW_RESOURCE_EVENT, resource(AnalyticsEnumValue{1, "SOURCE"}, 2.5f), "1 2.5", false},
        {"flow as a number", E::NEW_RESOURCE_EVENT, resource(0, std::int64_t{7}), "0 7.0", false},
        {"another event", E::LEVEL_UP, resource(sink, 25), nullptr, false},
        {"no map", E::NEW_RESOURCE_EVENT, std::nullopt, nullptr, true},
        {"a key missing", E::NEW_RESOURCE_EVENT, withoutItemId, nullptr, true},
        {"amount as text", E::NEW_RESOURCE_EVENT, resource(sink, std::string("25")), nullptr, true},
        {"no such flow", E::NEW_RESOURCE_EVENT, resource(AnalyticsEnumValue{7, "7"}, 25), nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = std::make_shared<platform::LocalGameAnalytics>(Device());
        auto& manager = Add<QGameAnalyticsManager>(game);
        testsupport::LogCapture log;
        // A missing map is passed as a null pointer, the way the controller hands over an event
        // without parameters.
        manager.SendEvent(c.event, c.map ? &*c.map : nullptr);
        auto calls = game->Calls();
        if (c.expected) {
            // Init is not called and no frame runs, so the event is the only call on record.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].arguments["flowType"].dump() + " " + calls[0].arguments["amount"].dump(), c.expected);
            EXPECT_EQ(calls[0].arguments["currency"], "VelloraMoney");
        } else {
            EXPECT_TRUE(calls.empty());
        }
        // Counts all captured lines, so a refused event must warn exactly once and a sent or
        // ignored one must stay silent.
        EXPECT_EQ(log.Lines().size(), c.warned ? 1u : 0u);
    }
}

// The token is looked up in a fixed order: the caller's own wins over the configured one, and that
// one wins over the built-in one. The last case sets both a caller's and a configured token to
// show which is taken.
TEST_F(AnalyticsAdaptersTest, RevenueAndTokenEventsUseTheirTokens) {
    const struct {
        const char* name;
        nlohmann::json configuration;
        std::string token;
        std::string transactionId;
        std::string expectedToken;
    } cases[] = {
        {"built-in revenue token", nlohmann::json::object(), "", "", "q3xkt7"},
        {"configured revenue token", {{"attribution.revenueToken", "m4pz81"}}, "", "GPA.12", "m4pz81"},
        {"caller's token", {{"attribution.revenueToken", "m4pz81"}}, "abc123", "", "abc123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scope.Configure(c.configuration);
        auto attribution = std::make_shared<platform::LocalAttribution>(Device());
        AdjustManager adjust(attribution);
        adjust.SendRevenueEvent(0.99f, "USD", c.transactionId, c.token);
        ASSERT_EQ(attribution->TrackedEvents().size(), 1u);
        const auto& event = attribution->TrackedEvents()[0];
        EXPECT_EQ(event.eventToken, c.expectedToken);
        // The amount is a float widened to double, which is about 0.9900000095. A comparison with
        // the double 0.99 would fail, hence the cast.
        EXPECT_EQ(event.revenue, static_cast<double>(0.99f));
        EXPECT_EQ(event.currency, "USD");
        EXPECT_EQ(event.transactionId, c.transactionId);
    }

    auto attribution = std::make_shared<platform::LocalAttribution>(Device());
    AdjustManager adjust(attribution);
    adjust.SendEvent("");
    adjust.SendEvent("", {{"level", "3"}});
    adjust.SendEvent("lv7k2a", {{"level", "3"}, {"pack", "2"}});
    // Three sends leave a single tracked event, the last one, with its parameters in the order
    // given.
    ASSERT_EQ(attribution->TrackedEvents().size(), 1u);
    EXPECT_EQ(attribution->TrackedEvents()[0].callbackParameters,
              (std::vector<std::pair<std::string, std::string>>{{"level", "3"}, {"pack", "2"}}));
    // A plain event has its revenue unset, not set to zero, so the two can be told apart.
    EXPECT_FALSE(attribution->TrackedEvents()[0].revenue);
}

// Covers the life of the attribution manager: only one may exist, it starts the service once, and
// it passes its settings on. The app token must reach the service while staying out of the
// captured log lines and the service's file.
TEST_F(AnalyticsAdaptersTest, AttributionStartsOnceWithItsSettingsAndKeepsItsTokenOutOfLogsAndFiles) {
    scope.Configure({{"attribution.appToken", "tok7secret9"}});
    auto attribution = std::make_shared<platform::LocalAttribution>(Device());
    testsupport::LogCapture log;
    // The debug switch is shared by the whole process, so its old value is kept here and put back
    // further down.
    const bool debug = engine::Log::DebugEnabled();
    // With debug lines on, the search for the token at the end covers them as well.
    engine::Log::SetDebugEnabled(true);

    auto& adjust = Add<AdjustManager>(attribution);
    // These fields are set before the first frame, because the manager reads them when it starts
    // in that frame.
    adjust.initializeAdjustOnStart = true;
    adjust.logLevel = AdjustManager::LogLevel::Suppress;
    // The second manager notices the first as soon as it is added; its node is gone after the next
    // frame.
    Add<AdjustManager>(attribution);
    EXPECT_TRUE(log.Contains("AdjustManager already exists!"));
    Frames(1);
    EXPECT_EQ(AdjustManager::Instance(), &adjust);
    EXPECT_EQ(TestScene().Roots().size(), 1u);  // the second object is gone

    // A second Init only logs a message, so the service still has one started configuration.
    adjust.Init();
    EXPECT_TRUE(log.Contains("Adjust is already initialized!"));
    ASSERT_EQ(attribution->StartedConfigs().size(), 1u);
    const auto& config = attribution->StartedConfigs()[0];
    EXPECT_EQ(config.appToken, "tok7secret9");
    EXPECT_EQ(config.environment, AdjustManager::GetAdjustEnvironment(AdjustManager::AdjustEnvironmentEx::Auto));
    // Follows from the Suppress level chosen above, which the service accepts only together with
    // this permission.
    EXPECT_TRUE(config.allowSuppressLogLevel);
    EXPECT_EQ(config.logLevel, AdjustManager::LogLevel::Suppress);
    EXPECT_EQ(config.urlStrategy, "india");
    EXPECT_TRUE(config.launchDeferredDeeplink);
    EXPECT_FALSE(config.sendInBackground);

    attribution->DeliverDeferredDeeplink("vellora://post/9");
    // The link is handled on a later frame, not inside the delivery.
    Frames(1);
    EXPECT_TRUE(log.Contains("Called deeplink with url: vellora://post/9"));
    engine::Log::SetDebugEnabled(debug);

    // Each captured line is searched, and the line is printed if the token turns up in it.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("tok7secret9"), std::string::npos) << line.text;
    EXPECT_EQ(ReadText(attribution->File()).find("tok7secret9"), std::string::npos);

    EXPECT_EQ(AdjustManager::GetAdjustEnvironment(AdjustManager::AdjustEnvironmentEx::Sandbox),
              platform::AttributionEnvironment::Sandbox);
    EXPECT_EQ(AdjustManager::GetAdjustEnvironment(AdjustManager::AdjustEnvironmentEx::Production),
              platform::AttributionEnvironment::Production);
}

}  // namespace
}  // namespace vellora
