/*
 * Opens UDP sockets on loopback at ports the system picks. The peer handles a single datagram on
 * its own thread, and joining that thread is what lets the test read request_ without a lock.
 */
#include "UdpPeer.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {
// Returns the open socket, which the caller must close, and stores its port in `port`; on failure
// it throws with nothing left open.
int BindLoopback(std::uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address asks for port 0, so bind picks a free one and getsockname reads back
    // which.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}
}  // namespace

UdpPeer::UdpPeer(std::optional<std::vector<std::uint8_t>> reply) {
    fd_ = BindLoopback(port_);
    thread_ = std::thread([this, reply = std::move(reply)] {
        pollfd wait{fd_, POLLIN, 0};
        // After ten seconds without a datagram the thread ends and request_ stays empty.
        if (::poll(&wait, 1, 10'000) <= 0) return;
        std::uint8_t buffer[1024];
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        // A datagram longer than the buffer is cut to its first 1024 bytes.
        ssize_t size = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (size < 0) return;
        request_.assign(buffer, buffer + size);
        if (reply) {
            ::sendto(fd_, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        }
    });
}

UdpPeer::~UdpPeer() {
    if (thread_.joinable()) {
        ::shutdown(fd_, SHUT_RDWR);
        // Joined before the close, so the thread cannot use a closed or reused descriptor.
        thread_.join();
    }
    ::close(fd_);
}

// The first call joins the thread; later calls return the same bytes.
std::vector<std::uint8_t> UdpPeer::Request() {
    if (thread_.joinable()) thread_.join();
    return request_;
}

// The socket is closed before returning, so the port is free but not reserved.
std::uint16_t UnusedUdpPort() {
    std::uint16_t port = 0;
    ::close(BindLoopback(port));
    return port;
}

}  // namespace testsupport
