#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/net/NTPServer.h"
#include "platform/net/UdpTransport.h"

namespace platform {

// Asks a time server for the current time with one SNTP exchange (client side). Blocking: the DNS lookup plus
// up to ReceiveTimeout of waiting.
//
// Only a genuine server answer is taken: mode 4, version 3 or 4, stratum 1 to 15, a non-zero transmit stamp,
// sent from the address asked. Anything else (an empty, foreign or forged datagram, a kiss-of-death, an
// unsynchronised server) is a failed exchange, so no stamp of 1900 can reach the player's record.
class SntpClient {
public:
    static constexpr std::size_t PacketSize = 48;
    static constexpr std::chrono::milliseconds ReceiveTimeout{3000};
    static constexpr std::uint16_t DefaultPort = 123;

    // Uses the system resolver and sockets.
    SntpClient();
    explicit SntpClient(std::shared_ptr<UdpTransport> transport);

    // The server's transmit time as UTC ticks (engine::Clock's 100-ns ticks since 0001-01-01), whole
    // milliseconds; nullopt when the name does not resolve, a socket call fails, nothing valid arrives in time.
    std::optional<std::int64_t> Query(const std::string& host, std::uint16_t port) const;

    // The 48-byte request: leap indicator 0, version 3, mode 3 (client), everything else 0.
    static std::array<std::uint8_t, PacketSize> Request();
    // Checks a received answer (as many bytes as arrived) and reads its transmit stamp as UTC ticks.
    static std::optional<std::int64_t> ReadReply(std::span<const std::uint8_t> reply);

    // The configured host of a choice (configuration "ntp.host.<choice>", defaulting to the host that company
    // runs); nullopt for a value outside the choices.
    static std::optional<std::string> HostOf(NTPServer choice);
    // The configured server port ("ntp.port", default 123).
    static std::uint16_t ConfiguredPort();

private:
    std::shared_ptr<UdpTransport> transport_;
};

}  // namespace platform
