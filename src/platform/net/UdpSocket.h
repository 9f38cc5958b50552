#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/net/SocketAddress.h"

namespace platform {

// One UDP socket. Behind an interface so tests can put a scripted peer in place of the network.
class UdpSocket {
public:
    struct Received {
        std::size_t size = 0;  // the datagram's full size, even when the buffer held only part of it
        SocketAddress from;
    };

    virtual ~UdpSocket() = default;

    virtual bool Connect(const SocketAddress& peer) = 0;
    virtual bool Send(std::span<const std::uint8_t> datagram) = 0;
    // Waits up to `timeout` for one datagram and copies as much of it as fits into `buffer`; nullopt on an
    // error or when nothing arrived in time.
    virtual std::optional<Received> Receive(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) = 0;
};

}  // namespace platform
