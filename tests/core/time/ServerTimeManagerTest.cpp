/*
 * Checks that ServerTimeManager takes the time from an NTP reply, falls back to the device clock
 * when nobody answers, and converts between Unix stamps and dates. A local UDP peer sends a
 * prepared packet, and the configuration points the manager at its port. The last test covers the
 * single instance and its survival of a scene load.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestEngine.h"
#include "UdpPeer.h"
#include "core/time/ServerTimeManager.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

using vellora::ServerTimeManager;

// A server reply (version 4, mode 4, stratum 2) whose transmit stamp is 2024-01-01 00:00:00.5 UTC.
std::vector<std::uint8_t> NewYearReply() {
    std::vector<std::uint8_t> reply(48, 0);
    reply[0] = 0x24;
    reply[1] = 2;
    // NTP counts seconds from 1900 and Unix from 1970, 2,208,988,800 s later: 3,913,056,000 less
    // that is 1,704,067,200. The fraction is in units of 1/2^32 s, so 0x80000000 is half a second,
    // or 5,000,000 ticks.
    const std::uint32_t seconds = 3'913'056'000u, fraction = 0x80000000u;
    for (int i = 0; i < 4; ++i) {
        // The transmit stamp starts at byte 40, seconds first and then the fraction, each with its
        // highest byte first.
        reply[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
        reply[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    }
    return reply;
}

class ServerTimeManagerTest : public testsupport::EngineTest {
protected:
    ServerTimeManager& MakeManager(std::uint16_t port) {
        // Set before the component is created, so that its first query already goes to the local
        // port.
        scope.Configure({{"ntp.host.google", "127.0.0.1"}, {"ntp.port", port}});
        auto& manager = TestScene().CreateRoot("Time").AddComponent<ServerTimeManager>();
        return manager;
    }
};

TEST_F(ServerTimeManagerTest, TakesTheServersTransmitStampAndCachesIt) {
    std::optional<testsupport::UdpPeer> peer(std::in_place, NewYearReply());
    auto& manager = MakeManager(peer->Port());
    Frames(1);  // the first run queries once
    EXPECT_EQ(manager.timestamp, 1'704'067'200);
    EXPECT_EQ(manager.utcTime.ticks, engine::DateTime::FromUnixSeconds(1'704'067'200).ticks + 5'000'000);
    EXPECT_EQ(manager.QueryCount(), 1);
    EXPECT_EQ(manager.GetCachedUtcTime(), manager.utcTime);
    EXPECT_EQ(manager.QueryCount(), 1) << "the cached read asks nobody";
}

TEST_F(ServerTimeManagerTest, NoServerFallsBackToTheDeviceClock) {
    auto& manager = MakeManager(testsupport::UnusedUdpPort());
    std::string stamp = manager.GetTimestamp();
    EXPECT_EQ(stamp, std::to_string(engine::Clock::Current().UtcUnixMilliseconds() / 1000));
    EXPECT_EQ(manager.localTime.ticks - manager.utcTime.ticks, 0);
}

TEST_F(ServerTimeManagerTest, StampArithmetic) {
    EXPECT_EQ(ServerTimeManager::ConvertTimestampToUTC(0), ServerTimeManager::Epoch);
    const std::int64_t day = engine::DateTime::TicksPerDay;
    // The result is the second stamp minus the first: 86,500 - 100 = 86,400 s, one day. Swapping
    // them flips the sign.
    EXPECT_EQ(ServerTimeManager::GetTimeDifferenceFromTimestamp("100", "86500"), day);
    EXPECT_EQ(ServerTimeManager::GetTimeDifferenceFromTimestamp("86500", "100"), -day);
    EXPECT_THROW(ServerTimeManager::GetTimeDifferenceFromTimestamp("12x", "100"), std::invalid_argument);
    // The number still fits a signed 64-bit integer, but counts as out of range here.
    EXPECT_THROW(ServerTimeManager::GetTimeDifferenceFromTimestamp("100", "9223372036854775807"), std::out_of_range);
    // 19,999,999 ticks are just under 2 s, and the part second is cut off, not rounded.
    EXPECT_EQ(ServerTimeManager::GenerateTimestamp(engine::DateTime::Utc(ServerTimeManager::Epoch.ticks + 19'999'999)), 1);
    // Only the low 32 bits, 0x11223344, are kept, and their bytes are reversed.
    EXPECT_EQ(ServerTimeManager::SwapEndianness(0xAABBCCDD11223344ULL), 0x44332211u);
    clock->SetOffsetSeconds(3600);
    EXPECT_EQ(ServerTimeManager::ConvertTimestampToLocal(0).ticks - ServerTimeManager::Epoch.ticks,
              3600 * engine::DateTime::TicksPerSecond);
}

TEST_F(ServerTimeManagerTest, SecondInstanceGoesAndTheFirstSurvivesSceneLoads) {
    scope.Configure({{"ntp.host.google", "127.0.0.1"}, {"ntp.port", testsupport::UnusedUdpPort()}});
    auto& first = ServerTimeManager::Instance();
    EXPECT_EQ(first.GetNode().Name(), "ServerTimeManager");
    auto& second = TestScene().CreateRoot("Another").AddComponent<ServerTimeManager>();
    engine::Ref<ServerTimeManager> secondRef(second);
    engine->Scenes().Register("Next", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Next");
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(&ServerTimeManager::Instance(), &first);
}

}  // namespace
