/*
 * Checks how the connectivity checker paces its probes, what counts as a failed pass, and that a
 * lost connection is reported once. The first group uses a fake probe that records each address
 * and can fail or hold back its answer, with time advanced by frames. The second sends real
 * requests to a web server on loopback, where tests run frames until the answer arrives. A checker
 * works in a cycle of wait, pass and wait again, and the first failed pass ends it.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HttpServer.h"
#include "core/services/ConnectivityFixture.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "platform/net/SystemNetworkProbe.h"

namespace {

using testsupport::ConnectivityTest;
using testsupport::FakeConnectivityTest;
using vellora::NetworkConnectivityChecker;
using vellora::NetworkRequestType;

TEST_F(FakeConnectivityTest, ProbesEveryIntervalUntilThePlayerGoesOfflineThenReportsOnceAndStops) {
    AddChecker({"8.8.8.8"}, NetworkRequestType::PING);
    // The interval is 3 seconds here, so 2.9 falls just short of the first pass and the next 0.2
    // steps over it.
    Seconds(2.9);
    EXPECT_TRUE(probe->probed.empty()) << "the first pass waits one interval";
    Seconds(0.2);
    EXPECT_EQ(probe->probed.size(), 1u);
    Seconds(6);
    // At 9.1 seconds passes have run at about 3, 6 and 9.
    EXPECT_EQ(probe->probed.size(), 3u);
    EXPECT_TRUE(log.Contains("Connectivity Check Ping: True"));
    EXPECT_EQ(lost, 0);

    probe->unreachable = {"8.8.8.8"};
    Seconds(3);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(log.Contains("Connectivity Check Ping: False"));
    EXPECT_EQ(probe->probed.size(), 4u);

    probe->unreachable.clear();  // back online: this scene's checker stays stopped
    Seconds(30);
    EXPECT_EQ(probe->probed.size(), 4u);
    EXPECT_EQ(lost, 1);
}

TEST_F(FakeConnectivityTest, APassStopsAtItsFirstFailingAddress) {
    AddChecker({"http://a/", "http://b/", "http://c/"}, NetworkRequestType::HEAD);
    // The middle address fails, so the pass must ask the first, stop at the second and never reach
    // the third.
    probe->unreachable = {"http://b/"};
    Seconds(3.1);
    EXPECT_EQ(probe->probed, (std::vector<std::string>{"http://a/", "http://b/"}));
    EXPECT_EQ(probe->methods, (std::vector<NetworkRequestType>{NetworkRequestType::HEAD, NetworkRequestType::HEAD}));
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(log.Contains("Connectivity issue: $Could not connect to server"));
}

TEST_F(FakeConnectivityTest, AnEmptyListStopsAfterTheFirstWaitWithoutAnEvent) {
    auto& checker = AddChecker({}, NetworkRequestType::GET);
    Seconds(3.1);
    // The list is looked at after the first wait. Finding it empty ends the routine for good, so
    // filling it afterwards has no effect.
    checker.urlsToCheck = {"http://late/"};  // too late: the routine is over
    Seconds(30);
    EXPECT_TRUE(probe->probed.empty());
    EXPECT_EQ(lost, 0);
}

TEST_F(FakeConnectivityTest, AnUnknownProbeKindAlwaysPasses) {
    // 9 is no probe kind the checker handles, so it passes without asking the probe, and the
    // address is never recorded.
    auto& checker = AddChecker({"http://a/"}, static_cast<NetworkRequestType>(9));
    std::optional<bool> passed;
    checker.CheckConnection([&](bool result) { passed = result; });
    EXPECT_FALSE(passed.has_value()) << "answered later";
    Frames(1);
    EXPECT_EQ(passed, true);
    Seconds(30);
    EXPECT_TRUE(probe->probed.empty());
    EXPECT_EQ(lost, 0);
}

TEST_F(FakeConnectivityTest, FramesGoOnWhileAProbeIsOutAndTheNextIntervalStartsAfterItsAnswer) {
    auto& checker = AddChecker({"host"}, NetworkRequestType::PING);
    // Keeps the answers back until ReleaseHeld(), standing in for a slow network.
    probe->hold = true;
    Seconds(3.1);
    ASSERT_EQ(probe->probed.size(), 1u);
    const auto frame = engine::Time::FrameCount();
    Seconds(10);
    // 10 seconds at 60 frames a second are 600 frames; one is allowed for rounding.
    EXPECT_GE(engine::Time::FrameCount() - frame, 599) << "no frame held up";
    EXPECT_EQ(probe->probed.size(), 1u) << "one pass at a time";

    // Cleared before the release so that later probes answer by themselves again.
    probe->hold = false;
    probe->ReleaseHeld();
    // The interval counts from the released answer, not from the start of the probe, which was
    // over 10 seconds earlier.
    Seconds(2.9);
    EXPECT_EQ(probe->probed.size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(probe->probed.size(), 2u);

    // Gone while a probe is out: the late answer reaches nobody.
    probe->hold = true;
    Seconds(3.5);
    ASSERT_EQ(probe->probed.size(), 3u);
    // A passing answer would leave `lost` at 0 in any case, so the address is made to fail before
    // the answer is let go.
    probe->unreachable = {"host"};
    engine->Destroy(checker.GetNode());
    // One frame lets the destruction take effect before the late answer is released.
    Frames(1);
    probe->ReleaseHeld();
    Seconds(10);
    EXPECT_EQ(lost, 0);
}

TEST_F(FakeConnectivityTest, TheNextSceneChecksAgainOnceBackOnline) {
    probe->unreachable = {"http://a/"};
    AddChecker({"http://a/"}, NetworkRequestType::GET);
    Seconds(3.1);
    ASSERT_EQ(lost, 1);

    probe->unreachable.clear();
    // This checker is built without AddChecker, yet `lost` must still be 1 at the end: a new
    // checker in a new scene probes again and finds nothing wrong.
    engine->Scenes().Register("Next", [](engine::Scene& scene) {
        auto& checker = scene.CreateRoot("Checker").AddComponent<NetworkConnectivityChecker>();
        checker.urlsToCheck = {"http://a/"};
        checker.requestType = NetworkRequestType::GET;
    });
    engine->Scenes().LoadScene("Next");
    Seconds(9.1);
    // One probe from the first scene and three from the second, at about 3, 6 and 9 seconds.
    EXPECT_EQ(probe->probed.size(), 4u);
    EXPECT_EQ(lost, 1);
}

// Against a real web server on loopback through the system's probe.
class HttpConnectivityTest : public ConnectivityTest {
protected:
    HttpConnectivityTest() { scope.Use<platform::NetworkProbe>(std::make_shared<platform::SystemNetworkProbe>()); }

    // The callback writes to a local variable, so frames have to run until it has answered. If no
    // answer comes, the result stays empty and equals neither true nor false.
    std::optional<bool> Check(NetworkConnectivityChecker& checker) {
        std::optional<bool> passed;
        checker.CheckConnection([&](bool result) { passed = result; });
        FramesUntil([&] { return passed.has_value(); });
        return passed;
    }

    // Optional so that a test can shut the server down in the middle of a run.
    std::optional<testsupport::HttpServer> server{std::in_place};
};

TEST_F(HttpConnectivityTest, StatusDecidesThePassAndRedirectsAreNotFollowed) {
    struct Case {
        std::string path;
        NetworkRequestType method;
        bool passes;
        std::string logged;
    };
    // Statuses 200 and 302 pass and 404 fails. The 302 is judged as it stands, without a look at
    // where it points.
    const std::vector<Case> cases = {
        {"/ok", NetworkRequestType::GET, true, "Connectivity Check GET: 200"},
        {"/ok", NetworkRequestType::POST, true, "Connectivity Check POST: 200"},
        {"/ok", NetworkRequestType::HEAD, true, "Connectivity Check HEAD: 200"},
        {"/moved", NetworkRequestType::GET, true, "Connectivity Check GET: 302"},
        {"/missing", NetworkRequestType::GET, false, "Connectivity issue: $The server answered with status 404"},
    };
    auto& checker = AddChecker({}, NetworkRequestType::GET);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        checker.urlsToCheck = {server->Url(c.path)};
        checker.requestType = c.method;
        EXPECT_EQ(Check(checker), c.passes);
        EXPECT_TRUE(log.Contains(c.logged));
    }
    auto lines = server->RequestLines();
    // The single request is the one from the /missing case; following the redirect from /moved
    // would have made it two.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GET /missing HTTP/1.1"), 1) << "the redirect was not followed";
}

TEST_F(HttpConnectivityTest, ServerGoneIsTheLostConnection) {
    auto& checker = AddChecker({server->Url("/ok")}, NetworkRequestType::GET);
    checker.requestInterval = 0.5f;
    Seconds(0.5);
    // Two requests show that the checker repeats while the server answers, so the loss below comes
    // from the shutdown alone.
    ASSERT_TRUE(FramesUntil([&] { return server->RequestLines().size() == 2; }));
    EXPECT_EQ(lost, 0);

    server.reset();
    ASSERT_TRUE(FramesUntil([&] { return lost == 1; }));
    // Only the start of the message is compared, because the rest is the system's own wording.
    EXPECT_TRUE(log.Contains("Connectivity issue: $"));
}

}  // namespace
