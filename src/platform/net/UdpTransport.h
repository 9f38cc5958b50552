#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/SocketAddress.h"
#include "platform/net/UdpSocket.h"

namespace platform {

// Name resolution and UDP sockets: the system's, or a test's fake peer.
class UdpTransport {
public:
    virtual ~UdpTransport() = default;

    // The first address `host` resolves to, with `port`; nullopt when the name does not resolve.
    virtual std::optional<SocketAddress> Resolve(const std::string& host, std::uint16_t port) = 0;
    // A UDP socket of the address family `family`; null when none can be opened.
    virtual std::unique_ptr<UdpSocket> Open(int family) = 0;
};

}  // namespace platform
