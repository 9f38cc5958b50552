#pragma once
#include <sys/socket.h>

namespace platform {

// An IPv4 or IPv6 address with its port, as the socket calls take it.
struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;

    int Family() const { return storage.ss_family; }

    // Same family, address and port.
    bool operator==(const SocketAddress& other) const;
};

}  // namespace platform
