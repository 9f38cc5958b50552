#pragma once
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace testsupport {

// A UDP peer on 127.0.0.1 that waits for one datagram and answers it with a scripted reply (or stays silent).
class UdpPeer {
public:
    // `reply` nullopt: receive, answer nothing.
    explicit UdpPeer(std::optional<std::vector<std::uint8_t>> reply);
    ~UdpPeer();
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;

    std::uint16_t Port() const { return port_; }
    // The datagram received, once the peer thread is done (waits for it).
    std::vector<std::uint8_t> Request();

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::vector<std::uint8_t> request_;
    std::thread thread_;
};

// A loopback UDP port with nothing listening on it.
std::uint16_t UnusedUdpPort();

}  // namespace testsupport
