/*
 * Checks which server replies SntpClient accepts and how it turns their time stamp into ticks.
 * Most tests send real datagrams to a UdpPeer on loopback that returns prepared bytes or stays
 * silent. The check of the sender's address uses a fake transport instead, and the last test reads
 * hosts and port from the configuration. Reply builds the packets and UnixTicks the expected
 * values, so a case needs only the fields it is about.
 */
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "UdpPeer.h"
#include "engine/Clock.h"
#include "platform/net/SntpClient.h"
#include "platform/net/SystemUdpTransport.h"

namespace {

using platform::SntpClient;
using Bytes = std::vector<std::uint8_t>;

// The first byte is leap times 64 plus version times 8 plus mode: 4 * 8 + 4 = 36, which is 0x24.
constexpr std::uint8_t ServerV4 = 0x24;  // leap 0, version 4, mode 4
constexpr std::uint8_t ServerV3 = 0x1C;  // leap 0, version 3, mode 4

// Builds an answer that is zero except for the first two bytes and the transmit stamp. The size
// must be at least 1; a shorter packet loses whatever lies beyond its end.
Bytes Reply(std::uint8_t first, std::uint8_t stratum, std::uint32_t seconds, std::uint32_t fraction,
            std::size_t size = 48) {
    Bytes reply(size, 0);
    reply[0] = first;
    if (size > 1) reply[1] = stratum;
    const std::uint32_t words[2] = {seconds, fraction};
    for (int w = 0; w < 2; ++w) {
        for (int b = 0; b < 4; ++b) {
            // The stamp takes bytes 40 to 47, seconds first, each word with its highest byte in
            // front. A fraction of 0x80000000 puts 0x80 into byte 44.
            std::size_t at = 40 + static_cast<std::size_t>(w * 4 + b);
            // With a size of 47 the last fraction byte is left out, which gives the short answer
            // in the case table.
            if (at < size) reply[at] = static_cast<std::uint8_t>(words[w] >> (24 - 8 * b));
        }
    }
    return reply;
}

std::int64_t UnixTicks(std::int64_t seconds, std::int64_t milliseconds = 0) {
    return engine::Clock::UnixEpochTicks + seconds * engine::Clock::TicksPerSecond +
           milliseconds * engine::Clock::TicksPerMillisecond;
}

// 2024-01-01 00:00:00 UTC and a half second, as a server writes it.
constexpr std::uint32_t NewYear2024 = 3'913'056'000u;
// The fraction counts parts of 2^32, so 2^31 is 0.5 seconds, or 500 ms.
constexpr std::uint32_t Half = 0x8000'0000u;

TEST(SntpClientTest, SendsTheClientRequestAndReadsTheServerStampOverUdp) {
    testsupport::UdpPeer peer(Reply(ServerV4, 2, NewYear2024, Half));
    auto ticks = SntpClient().Query("127.0.0.1", peer.Port());

    Bytes expected(48, 0);
    // Leap 0, version 3, mode 3 (client): 3 * 8 + 3 = 27, which is 0x1B. The rest of the request
    // must be zero.
    expected[0] = 0x1B;
    EXPECT_EQ(peer.Request(), expected);
    ASSERT_TRUE(ticks.has_value());
    // The stamp counts from 1900 and Unix time from 1970, which is 2,208,988,800 seconds later:
    // 3,913,056,000 less that is 1,704,067,200.
    EXPECT_EQ(*ticks, UnixTicks(1'704'067'200, 500));
}

struct ReplyCase {
    const char* name;
    Bytes reply;
    // Empty when the reply must be refused.
    std::optional<std::int64_t> ticks;
};

TEST(SntpClientTest, TakesOnlyGenuineServerReplies) {
    const std::optional<std::int64_t> newYear = UnixTicks(1'704'067'200, 500);
    // Each refused packet with a valid stamp differs from a good one in a single field, so only
    // that field can cause the refusal. After the wrap, a seconds value of 16 stands for 2^32 +
    // 16, which is 2,085,978,512 in Unix time.
    const std::vector<ReplyCase> cases = {
        {"version 4 server", Reply(ServerV4, 2, NewYear2024, Half), newYear},
        {"version 3 server", Reply(ServerV3, 1, NewYear2024, Half), newYear},
        {"stratum 15", Reply(ServerV4, 15, NewYear2024, Half), newYear},
        {"longer answer with an extension", Reply(ServerV4, 3, NewYear2024, Half, 68), newYear},
        {"fraction rounds down", Reply(ServerV4, 3, NewYear2024, 0xFFFF'FFFFu), UnixTicks(1'704'067'200, 999)},
        // The seconds field wraps on 2036-02-07 06:28:16; stamps after that must not read as 1900.
        {"last second before the wrap", Reply(ServerV4, 2, 0xFFFF'FFFFu, 0), UnixTicks(2'085'978'495)},
        {"after the wrap", Reply(ServerV4, 2, 16, 0), UnixTicks(2'085'978'512)},
        {"echoed client request", Reply(0x1B, 0, 0, 0), std::nullopt},
        {"client mode", Reply(0x23, 2, NewYear2024, Half), std::nullopt},
        {"broadcast mode", Reply(0x25, 2, NewYear2024, Half), std::nullopt},
        {"version 2", Reply(0x14, 2, NewYear2024, Half), std::nullopt},
        {"version 5", Reply(0x2C, 2, NewYear2024, Half), std::nullopt},
        {"stratum 0 (kiss of death)", Reply(ServerV4, 0, NewYear2024, Half), std::nullopt},
        {"stratum 16 (unsynchronised)", Reply(ServerV4, 16, NewYear2024, Half), std::nullopt},
        {"zero transmit stamp", Reply(ServerV4, 2, 0, 0), std::nullopt},
        {"short answer", Reply(ServerV4, 2, NewYear2024, Half, 47), std::nullopt},
        {"empty datagram", Bytes{}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since the loop runs them all through the same line.
        SCOPED_TRACE(c.name);
        testsupport::UdpPeer peer(c.reply);
        EXPECT_EQ(SntpClient().Query("127.0.0.1", peer.Port()), c.ticks);
    }
}

// On loopback the system reports a closed UDP port back to a connected socket, so the failure must
// come sooner than the receive timeout.
TEST(SntpClientTest, NoServerFailsAtOnce) {
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(SntpClient().Query("127.0.0.1", testsupport::UnusedUdpPort()).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - started, SntpClient::ReceiveTimeout);
}

TEST(SntpClientTest, SilentServerFailsAfterTheReceiveTimeout) {
    // A peer without a reply keeps the port open, so nothing but the timeout can end the wait.
    testsupport::UdpPeer peer(std::nullopt);
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(SntpClient().Query("127.0.0.1", peer.Port()).has_value());
    auto waited = std::chrono::steady_clock::now() - started;
    // 50 ms are allowed for an early timer and 1500 ms for a slow machine.
    EXPECT_GE(waited, SntpClient::ReceiveTimeout - std::chrono::milliseconds(50));
    EXPECT_LT(waited, SntpClient::ReceiveTimeout + std::chrono::milliseconds(1500));
}

// A scripted network: the kernel already drops datagrams from other peers on a connected socket, so a reply
// from another address can only be shown through a fake.
class ScriptedTransport : public platform::UdpTransport {
public:
    // Empty stands for a name that cannot be resolved.
    std::optional<platform::SocketAddress> resolved;
    platform::SocketAddress replyFrom;
    Bytes reply;

    std::optional<platform::SocketAddress> Resolve(const std::string&, std::uint16_t) override { return resolved; }
    // The socket gets a reference and not a copy, so the transport has to outlive it.
    std::unique_ptr<platform::UdpSocket> Open(int) override { return std::make_unique<Socket>(*this); }

private:
    class Socket : public platform::UdpSocket {
    public:
        explicit Socket(ScriptedTransport& owner) : owner_(owner) {}
        bool Connect(const platform::SocketAddress&) override { return true; }
        bool Send(std::span<const std::uint8_t>) override { return true; }
        std::optional<Received> Receive(std::span<std::uint8_t> buffer, std::chrono::milliseconds) override {
            // Copies no more than the buffer holds but reports the full length of the reply. Both
            // are read from the owner at each call, so a test can change them between queries.
            std::memcpy(buffer.data(), owner_.reply.data(), std::min(buffer.size(), owner_.reply.size()));
            return Received{owner_.reply.size(), owner_.replyFrom};
        }

    private:
        ScriptedTransport& owner_;
    };
};

// The host must be one that resolves, such as a numeric address, because the result is
// dereferenced directly.
platform::SocketAddress Numeric(const std::string& host, std::uint16_t port) {
    return *platform::SystemUdpTransport().Resolve(host, port);
}

TEST(SntpClientTest, TakesAReplyOnlyFromTheAddressAsked) {
    auto transport = std::make_shared<ScriptedTransport>();
    transport->resolved = Numeric("127.0.0.1", 123);
    transport->reply = Reply(ServerV4, 2, NewYear2024, Half);
    // Client and test share the transport, so the changes below reach the same client.
    SntpClient client(transport);

    transport->replyFrom = Numeric("127.0.0.1", 123);
    EXPECT_TRUE(client.Query("time.example", 123).has_value());
    // First the address differs, then only the port; either one is enough for a refusal.
    transport->replyFrom = Numeric("127.0.0.2", 123);
    EXPECT_FALSE(client.Query("time.example", 123).has_value());
    transport->replyFrom = Numeric("127.0.0.1", 124);
    EXPECT_FALSE(client.Query("time.example", 123).has_value());

    transport->resolved.reset();
    EXPECT_FALSE(client.Query("unresolvable.example", 123).has_value());
}

class SntpConfigurationTest : public ::testing::Test {
protected:
    testsupport::ServicesScope scope;
};

TEST_F(SntpConfigurationTest, HostsAndPortComeFromTheConfigurationWithTheOriginalDefaults) {
    using platform::NTPServer;
    EXPECT_EQ(SntpClient::HostOf(NTPServer::google), "time.google.com");
    EXPECT_EQ(SntpClient::HostOf(NTPServer::cloudflare), "time.cloudflare.com");
    EXPECT_EQ(SntpClient::HostOf(NTPServer::windows), "time.windows.com");
    EXPECT_EQ(SntpClient::HostOf(NTPServer::facebook), "time.facebook.com");
    // A value outside the four named servers has no host, and nothing is made up for it.
    EXPECT_EQ(SntpClient::HostOf(static_cast<NTPServer>(4)), std::nullopt);
    EXPECT_EQ(SntpClient::ConfiguredPort(), 123);

    // Only one host is set, so the others must keep their defaults.
    scope.Configure({{"ntp.host.windows", "ntp.local"}, {"ntp.port", 1123}});
    EXPECT_EQ(SntpClient::HostOf(NTPServer::windows), "ntp.local");
    EXPECT_EQ(SntpClient::HostOf(NTPServer::google), "time.google.com");
    EXPECT_EQ(SntpClient::ConfiguredPort(), 1123);

    // A port has 16 bits and ends at 65535, so 70000 is refused and the default is used instead of
    // a truncated number.
    scope.Configure({{"ntp.port", 70000}});
    EXPECT_EQ(SntpClient::ConfiguredPort(), 123);
}

}  // namespace
