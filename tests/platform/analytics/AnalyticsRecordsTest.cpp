/*
 * Checks what the local analytics services write to disk and what they keep in memory. Each
 * service appends one JSON object per call to its own file, while its in-memory list holds the
 * typed calls of the current instance. The tests make calls, read the file back line by line and
 * compare it with that list. Frames and the test clock are moved by hand, which makes the recorded
 * frame numbers and times exact.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "platform/analytics/LocalAttribution.h"
#include "platform/analytics/LocalEngineAnalytics.h"
#include "platform/analytics/LocalFacebookAppEvents.h"
#include "platform/analytics/LocalGameAnalytics.h"
#include "platform/analytics/LocalScreenRecorder.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// A file that cannot be opened gives an empty string, so callers check for expected content or a
// line count as well.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Expects one complete JSON value per line; parse throws on anything else, which fails the test.
// The ordered JSON type keeps keys as written, so comparing a dump also checks their order.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::istringstream in(ReadText(file));
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

class AnalyticsRecordsTest : public testsupport::EngineTest {
protected:
    std::filesystem::path Device() const { return dir / "device"; }

    testsupport::TempDir dir;
};

TEST_F(AnalyticsRecordsTest, EngineEventsAreWrittenInOrderWithFrameAndEveryValueKind) {
    LocalEngineAnalytics engineAnalytics(Device());
    // The values sit where a careless conversion would show: the amount does not fit in 32 bits,
    // likes is the largest 64-bit unsigned number and would lose digits as a double, and 1.1f
    // widened to double would print extra digits.
    const AnalyticsParameters parameters = {
        {"days", std::int32_t{3}},
        {"amount", std::int64_t{-5'000'000'000}},
        {"likes", std::uint64_t{18'446'744'073'709'551'615ULL}},
        {"loading_time", 1.1f},
        {"ratio", 0.25},
        {"boost", true},
        {"initial_screen", std::string("Splash")},
        {"type", AnalyticsEnumValue{1, "MemeV0"}},
    };
    engineAnalytics.CustomEvent("total_dayes_played", &parameters);
    Frames(2);
    engineAnalytics.CustomEvent("tutorial_begin", nullptr);

    auto lines = ReadLines(engineAnalytics.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "CustomEvent");
    EXPECT_EQ(lines[0]["frame"], 0);
    EXPECT_EQ(lines[0]["name"], "total_dayes_played");
    EXPECT_EQ(lines[0]["parameters"].dump(),
              R"({"days":3,"amount":-5000000000,"likes":18446744073709551615,"loading_time":1.1,"ratio":0.25,)"
              R"("boost":true,"initial_screen":"Splash","type":{"name":"MemeV0","number":1}})");
    EXPECT_EQ(lines[1]["frame"], 2);
    EXPECT_TRUE(lines[1]["parameters"].is_null());
    // Running frames raises the frame number but leaves the clock where it started.
    EXPECT_EQ(lines[1]["time"], "2026-01-01T00:00:00.000Z");

    auto calls = engineAnalytics.Calls();
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_TRUE(calls[0].parameters);
    // JSON cannot tell a 32-bit from a 64-bit integer, so the exact kinds are compared in memory.
    EXPECT_EQ(*calls[0].parameters, parameters);  // kinds kept exactly
    EXPECT_FALSE(calls[1].parameters);
}

TEST_F(AnalyticsRecordsTest, EachServiceHasItsOwnFileAndALaterRunAppends) {
    {
        // The block ends the first instances before another recorder opens the same folder, as a
        // later run would.
        LocalScreenRecorder recorder(Device());
        recorder.EnableCrashReportLink();
        recorder.CustomEvent("loading_time");
        LocalGameAnalytics game(Device());
        game.Initialize();
        game.ResourceEvent(ResourceFlowType::Sink, "VelloraMoney", 25.0f, "InstantUpload", "post_upload");
    }
    LocalScreenRecorder recorder(Device());
    recorder.CustomEvent("feed_tutorial_begin");

    auto recorded = ReadLines(Device() / "analytics" / LocalScreenRecorder::FileName);
    // Two lines from the first recorder and one from the second, in the order of the calls.
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0]["call"], "EnableCrashReportLink");
    EXPECT_EQ(recorded[1]["name"], "loading_time");
    EXPECT_EQ(recorded[2]["name"], "feed_tutorial_begin");
    EXPECT_EQ(recorder.Calls().size(), 1u);  // memory holds this run only

    auto game = ReadLines(Device() / "analytics" / LocalGameAnalytics::FileName);
    ASSERT_EQ(game.size(), 2u);
    // The flow type is written as a number, and the whole amount keeps its decimal point as 25.0.
    EXPECT_EQ(game[1].dump(), R"({"frame":0,"time":"2026-01-01T00:00:00.000Z","call":"ResourceEvent","flowType":2,)"
                              R"("currency":"VelloraMoney","amount":25.0,"itemType":"InstantUpload","itemId":"post_upload"})");
}

TEST_F(AnalyticsRecordsTest, FacebookInitialisesLaterAndKeepsItsOwnCopyOfTheMap) {
    LocalFacebookAppEvents facebook(Device());
    int done = 0;
    facebook.Initialize([&] { ++done; });
    // The callback may not run inside Initialize; it comes with the next frame.
    EXPECT_FALSE(facebook.IsInitialized());
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_TRUE(facebook.IsInitialized());
    EXPECT_EQ(done, 1);
    facebook.ActivateApp();

    AnalyticsParameters parameters = {{"status", true}};
    facebook.LogAppEvent("music_toggle", std::nullopt, &parameters);
    // If the service kept the pointer instead of a copy, the in-memory call checked at the end
    // would now read false.
    parameters[0].second = false;  // the sender's map changes afterwards
    facebook.LogAppEvent("sfx_toggle", std::nullopt, nullptr);

    auto lines = ReadLines(facebook.File());
    // Initialize and ActivateApp take the first two lines, so the two events are at indices 2 and
    // 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2]["parameters"]["status"], true);
    EXPECT_TRUE(lines[2]["valueToSum"].is_null());
    EXPECT_TRUE(lines[3]["parameters"].is_null());
    auto calls = facebook.Calls();
    EXPECT_EQ(*calls[2].parameters, (AnalyticsParameters{{"status", true}}));
}

TEST_F(AnalyticsRecordsTest, AttributionNeverWritesTokens) {
    LocalAttribution attribution(Device());
    std::vector<std::string> links;
    AttributionConfig config;
    config.appToken = "app-token-7f3k2";
    config.environment = AttributionEnvironment::Production;
    config.urlStrategy = "india";
    config.deferredDeeplinkCallback = [&](const std::string& url) { links.push_back(url); };
    attribution.Start(config);
    AttributionEvent event;
    event.eventToken = "q3xkt7";
    event.revenue = 0.99;
    event.currency = "USD";
    event.callbackParameters = {{"level", "4"}};
    attribution.TrackEvent(event);

    // Searches the raw text, so a token would be found under whatever key it was written.
    const std::string file = ReadText(attribution.File());
    EXPECT_EQ(file.find("app-token-7f3k2"), std::string::npos);
    EXPECT_EQ(file.find("q3xkt7"), std::string::npos);
    auto lines = ReadLines(attribution.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["environment"], "production");
    EXPECT_EQ(lines[0]["urlStrategy"], "india");
    EXPECT_EQ(lines[1]["revenue"], 0.99);
    // An unset transaction id is written as an empty string, not left out.
    EXPECT_EQ(lines[1]["transactionId"], "");
    EXPECT_EQ(lines[1]["callbackParameters"]["level"], "4");

    // The tokens are left out of the file only; memory keeps them, so a test can still check what
    // was sent.
    ASSERT_EQ(attribution.TrackedEvents().size(), 1u);
    EXPECT_EQ(attribution.TrackedEvents()[0].eventToken, "q3xkt7");
    EXPECT_EQ(attribution.StartedConfigs()[0].appToken, "app-token-7f3k2");

    attribution.DeliverDeferredDeeplink("vellora://post/1");
    // The link waits for the next frame, like the other callbacks.
    EXPECT_TRUE(links.empty());
    Frames(1);
    EXPECT_EQ(links, std::vector<std::string>{"vellora://post/1"});
}

TEST_F(AnalyticsRecordsTest, SessionsAreCountedPerRunAndTimedOnTheEngineClock) {
    {
        LocalEngineAnalytics first(Device());
        EXPECT_EQ(first.SessionCount(), 1);
    }
    // The first instance is gone, so its count can only have come through the shared device
    // folder.
    LocalEngineAnalytics second(Device());
    EXPECT_EQ(second.SessionCount(), 2);
    clock->AdvanceSeconds(90.5);
    EXPECT_EQ(second.SessionElapsedMilliseconds(), 90'500);
    // The clock now stands before the start of the session, at 90.5 - 3600 = -3509.5 seconds, and
    // the elapsed time stops at 0 instead of going negative.
    clock->AdvanceSeconds(-3600);
    EXPECT_EQ(second.SessionElapsedMilliseconds(), 0);
}

TEST_F(AnalyticsRecordsTest, UnwritableFolderWarnsOnceAndKeepsTheCallsInMemory) {
    // A regular file takes the place of the folder, so nothing can be created below it.
    std::ofstream(dir / "not-a-folder") << "x";
    // Starts before the recorder, so a warning raised while it is constructed is counted too.
    testsupport::LogCapture log;
    LocalScreenRecorder recorder(dir / "not-a-folder");
    recorder.CustomEvent("a");
    recorder.CustomEvent("b");
    EXPECT_EQ(recorder.Calls().size(), 2u);
    int warnings = 0;
    // The comparison adds 1 for a warning and 0 for any other line.
    for (const auto& line : log.Lines()) warnings += line.level == engine::Log::Level::Warning;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace platform
