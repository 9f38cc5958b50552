#pragma once
#include "platform/net/UdpTransport.h"

namespace platform {

// The system resolver and real sockets.
class SystemUdpTransport final : public UdpTransport {
public:
    std::optional<SocketAddress> Resolve(const std::string& host, std::uint16_t port) override;
    std::unique_ptr<UdpSocket> Open(int family) override;
};

}  // namespace platform
