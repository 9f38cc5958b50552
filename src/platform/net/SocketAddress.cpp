/*
 * Compares two socket addresses by the fields that count for their family. The whole storage is
 * not compared, since padding and unused bytes may differ between equal addresses.
 */
#include "platform/net/SocketAddress.h"

#include <cstring>

#include <netinet/in.h>

namespace platform {

namespace {
const sockaddr_in& V4(const sockaddr_storage& storage) { return reinterpret_cast<const sockaddr_in&>(storage); }
const sockaddr_in6& V6(const sockaddr_storage& storage) { return reinterpret_cast<const sockaddr_in6&>(storage); }
}  // namespace

bool SocketAddress::operator==(const SocketAddress& other) const {
    if (Family() != other.Family()) return false;
    switch (Family()) {
        // Ports and addresses are in network byte order on both sides, so equality needs no
        // conversion.
        case AF_INET:
            return V4(storage).sin_port == V4(other.storage).sin_port &&
                   V4(storage).sin_addr.s_addr == V4(other.storage).sin_addr.s_addr;
        case AF_INET6:
            // The scope tells apart equal link-local addresses on different interfaces.
            return V6(storage).sin6_port == V6(other.storage).sin6_port &&
                   V6(storage).sin6_scope_id == V6(other.storage).sin6_scope_id &&
                   std::memcmp(&V6(storage).sin6_addr, &V6(other.storage).sin6_addr, sizeof(in6_addr)) == 0;
        default: return false;
    }
}

}  // namespace platform
