/*
 * Resolves host names with getaddrinfo and opens UDP sockets, each owned by the object that is
 * returned. A caller resolves the peer, opens a socket of the same address family and connects it
 * before sending, since Send names no destination. Failures come back as nullopt, null or false
 * rather than as exceptions.
 */
#include "platform/net/SystemUdpTransport.h"

#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Owns the descriptor from construction until the destructor closes it. Copying is deleted because
// two owners would close the same descriptor twice.
class SystemUdpSocket final : public UdpSocket {
public:
    explicit SystemUdpSocket(int fd) : fd_(fd) {}
    ~SystemUdpSocket() override { ::close(fd_); }
    SystemUdpSocket(const SystemUdpSocket&) = delete;
    SystemUdpSocket& operator=(const SystemUdpSocket&) = delete;

    bool Connect(const SocketAddress& peer) override {
        // For UDP this sends nothing: it sets the peer that Send goes to and makes the kernel pass
        // on only datagrams from that peer.
        return ::connect(fd_, reinterpret_cast<const sockaddr*>(&peer.storage), peer.length) == 0;
    }

    bool Send(std::span<const std::uint8_t> datagram) override {
        ssize_t sent;
        do {
            sent = ::send(fd_, datagram.data(), datagram.size(), 0);
        } while (sent < 0 && errno == EINTR);
        return sent == static_cast<ssize_t>(datagram.size());
    }

    std::optional<Received> Receive(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // The cast cuts towards zero, so a deadline missed by less than a millisecond still
            // counts as 0 left. A timeout of 0 therefore polls once without blocking instead of
            // giving up before it looks.
            if (left.count() < 0) return std::nullopt;
            pollfd wait{fd_, POLLIN, 0};
            int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return std::nullopt;

            Received received;
            // recvfrom reads this as the room available and overwrites it with the address's real
            // length, so it must be set before each call.
            received.from.length = sizeof(received.from.storage);
            // MSG_TRUNC: report the datagram's real size, so a longer answer is not taken for a short one.
            ssize_t size = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_TRUNC,
                                      reinterpret_cast<sockaddr*>(&received.from.storage), &received.from.length);
            if (size < 0 && errno == EINTR) continue;
            if (size < 0) return std::nullopt;
            // This can be larger than `buffer.size()`, so a caller has to compare the two before
            // reading that many bytes.
            received.size = static_cast<std::size_t>(size);
            return received;
        }
    }

private:
    int fd_;
};

}  // namespace

std::optional<SocketAddress> SystemUdpTransport::Resolve(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;

    std::optional<SocketAddress> address;
    // Only the first result is looked at. If it is neither IPv4 nor IPv6, the address stays empty,
    // and the list is still freed below.
    if (found->ai_addrlen <= sizeof(sockaddr_storage) &&
        (found->ai_family == AF_INET || found->ai_family == AF_INET6)) {
        address.emplace();
        std::memcpy(&address->storage, found->ai_addr, found->ai_addrlen);
        address->length = found->ai_addrlen;
        if (found->ai_family == AF_INET) {
            reinterpret_cast<sockaddr_in&>(address->storage).sin_port = htons(port);
        } else {
            reinterpret_cast<sockaddr_in6&>(address->storage).sin6_port = htons(port);
        }
    }
    ::freeaddrinfo(found);
    return address;
}

std::unique_ptr<UdpSocket> SystemUdpTransport::Open(int family) {
    // SOCK_CLOEXEC keeps the descriptor from being inherited by a program started through exec.
    int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    return std::make_unique<SystemUdpSocket>(fd);
}

}  // namespace platform
