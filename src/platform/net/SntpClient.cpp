/*
 * Gets the time in one UDP exchange: Query resolves the host, sends the packet from Request, waits
 * for one datagram and has ReadReply check and convert it. Any failing step ends the exchange with
 * nullopt, without a retry. HostOf and ConfiguredPort read the configuration, but Query does not
 * call them: its caller passes the host and port.
 */
#include "platform/net/SntpClient.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/config/Configuration.h"
#include "platform/net/SystemUdpTransport.h"

namespace platform {

namespace {

// 1900-01-01 00:00:00 UTC, where NTP time starts: 2,208,988,800 seconds before the Unix epoch.
constexpr std::int64_t NtpEpochTicks = engine::Clock::UnixEpochTicks - 2'208'988'800LL * engine::Clock::TicksPerSecond;

// The transmit stamp fills the packet's last eight bytes: four of seconds, then four of fraction,
// both big-endian.
constexpr std::size_t TransmitOffset = 40;

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | static_cast<std::uint32_t>(bytes[at + 3]);
}

}  // namespace

SntpClient::SntpClient() : SntpClient(std::make_shared<SystemUdpTransport>()) {}

SntpClient::SntpClient(std::shared_ptr<UdpTransport> transport) : transport_(std::move(transport)) {}

std::array<std::uint8_t, SntpClient::PacketSize> SntpClient::Request() {
    std::array<std::uint8_t, PacketSize> request{};
    // In bits 00 011 011: leap indicator 0, version 3, mode 3.
    request[0] = 0x1B;
    return request;
}

std::optional<std::int64_t> SntpClient::ReadReply(std::span<const std::uint8_t> reply) {
    // Must come first: the reads below reach byte 47 without a check of their own.
    if (reply.size() < PacketSize) return std::nullopt;
    // The low three bits are the mode, the next three the version. A first byte of 0x24 (00 100
    // 100) gives mode 4 and version 4, which is accepted.
    const int mode = reply[0] & 0x07;
    const int version = (reply[0] >> 3) & 0x07;
    const int stratum = reply[1];
    if (mode != 4 || (version != 3 && version != 4) || stratum < 1 || stratum > 15) return std::nullopt;

    const std::uint32_t seconds = BigEndian32(reply, TransmitOffset);
    const std::uint32_t fraction = BigEndian32(reply, TransmitOffset + 4);
    // Must precede the era step below, which would turn an all-zero stamp into a date in 2036.
    if (seconds == 0 && fraction == 0) return std::nullopt;

    // The seconds field wraps on 2036-02-07. A value with the top bit clear belongs to the era after the wrap
    // (2036 to 2104), one with it set to the era before (1968 to 2036).
    std::uint64_t fullSeconds = seconds;
    if ((seconds & 0x8000'0000u) == 0) fullSeconds += 0x1'0000'0000ULL;
    // The fraction counts in units of 1/2^32 second: 0x80000000 * 1000 >> 32 is 500 milliseconds,
    // with any remainder cut off. The product needs 64 bits.
    const std::uint64_t milliseconds = fullSeconds * 1000u + (static_cast<std::uint64_t>(fraction) * 1000u >> 32);
    return NtpEpochTicks + static_cast<std::int64_t>(milliseconds) * engine::Clock::TicksPerMillisecond;
}

std::optional<std::int64_t> SntpClient::Query(const std::string& host, std::uint16_t port) const {
    auto address = transport_->Resolve(host, port);
    if (!address) return std::nullopt;
    auto socket = transport_->Open(address->Family());
    if (!socket || !socket->Connect(*address)) return std::nullopt;

    auto buffer = Request();
    if (!socket->Send(buffer)) return std::nullopt;
    auto received = socket->Receive(buffer, ReceiveTimeout);
    if (!received || !(received->from == *address)) return std::nullopt;
    // The reply overwrites the request in the same buffer, so after a short datagram the rest
    // still holds request bytes. Only the received length is passed on, capped at the buffer's
    // size.
    return ReadReply(std::span<const std::uint8_t>(buffer).first(std::min(received->size, buffer.size())));
}

std::optional<std::string> SntpClient::HostOf(NTPServer choice) {
    switch (choice) {
        case NTPServer::google: return Configuration::GetString("ntp.host.google", "time.google.com");
        case NTPServer::cloudflare: return Configuration::GetString("ntp.host.cloudflare", "time.cloudflare.com");
        case NTPServer::windows: return Configuration::GetString("ntp.host.windows", "time.windows.com");
        case NTPServer::facebook: return Configuration::GetString("ntp.host.facebook", "time.facebook.com");
    }
    // Reached only by a number cast to NTPServer that matches no enumerator.
    return std::nullopt;
}

std::uint16_t SntpClient::ConfiguredPort() {
    const std::int64_t port = Configuration::GetInt("ntp.port", DefaultPort);
    // The range is checked before narrowing to 16 bits, where 65659 would silently become 123.
    if (port < 1 || port > 65535) {
        engine::Log::Warning("Configuration value ntp.port is not a port number; using " +
                             std::to_string(DefaultPort));
        return DefaultPort;
    }
    return static_cast<std::uint16_t>(port);
}

}  // namespace platform
