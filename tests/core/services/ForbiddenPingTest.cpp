/*
 * Checks what the connectivity checker does when the system refuses echo requests: the ping counts
 * as unknown and a web request decides instead. Checks come in passes about three seconds apart,
 * so the argument of Seconds() selects how many passes have run.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/services/ConnectivityFixture.h"

namespace {

using testsupport::FakeConnectivityTest;
using vellora::NetworkRequestType;

// A host without unprivileged echo (ping_group_range "1 0", as in many containers) refuses every ping.
class ForbiddenPingTest : public FakeConnectivityTest {
protected:
    ForbiddenPingTest() { probe->pingForbidden = true; }
};

TEST_F(ForbiddenPingTest, AForbiddenPingIsUnknownAndTheAddressIsAskedByWebRequestInstead) {
    auto& checker = AddChecker({"8.8.8.8", "https://example.com/up"}, NetworkRequestType::PING);
    // The outer optional tells whether the callback ran and the inner one holds its answer, so a
    // delivered "unknown" differs from no call.
    std::optional<std::optional<bool>> answer;
    checker.Ping("8.8.8.8", [&](std::optional<bool> replied) { answer = replied; });
    Frames(1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::nullopt) << "neither reached nor lost";
    EXPECT_TRUE(log.Contains("Connectivity Check Ping: Unknown"));
    probe->probed.clear();
    probe->methods.clear();

    Seconds(3.1);
    EXPECT_EQ(probe->probed, (std::vector<std::string>{"8.8.8.8", "http://8.8.8.8", "https://example.com/up"}));
    EXPECT_EQ(probe->methods, (std::vector<NetworkRequestType>{NetworkRequestType::PING, NetworkRequestType::GET,
                                                                NetworkRequestType::GET}));
    EXPECT_TRUE(log.Contains("This system does not allow echo requests; checking connectivity by web request"));

    // Later passes no longer ask for a ping the system refuses.
    Seconds(30);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(std::count(probe->methods.begin(), probe->methods.end(), NetworkRequestType::PING), 1);
    // The bound is one ping plus nine passes of two requests, 19 probes; 33.1 seconds leave room
    // for more.
    EXPECT_GE(probe->probed.size(), 1u + 2u * 9u) << "a pass every interval";
}

TEST_F(ForbiddenPingTest, TheWebRequestThatStandsInDecidesALostConnection) {
    AddChecker({"8.8.8.8"}, NetworkRequestType::PING);
    Seconds(6.1);
    EXPECT_EQ(lost, 0);

    // The entry must be the web form of the address, since that is what gets asked once pings are
    // refused.
    probe->unreachable = {"http://8.8.8.8"};
    Seconds(3);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(log.Contains("Connectivity issue: $Could not connect to server"));
    const auto probes = probe->probed.size();
    Seconds(30);
    EXPECT_EQ(probe->probed.size(), probes) << "stopped after the report";
}

TEST_F(ForbiddenPingTest, APingThatGoesUnansweredIsStillALostConnection) {
    // Undoes the fixture's refusal, so the ping gets a real "no reply".
    probe->pingForbidden = false;
    probe->unreachable = {"8.8.8.8"};
    AddChecker({"8.8.8.8"}, NetworkRequestType::PING);
    Seconds(3.1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(probe->methods, std::vector<NetworkRequestType>{NetworkRequestType::PING}) << "no web request";
}

}  // namespace
