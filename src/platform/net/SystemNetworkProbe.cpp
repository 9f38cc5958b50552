/*
 * Answers web and ping probes by running blocking static functions on a worker queue, which hands
 * each result to the caller's callback. A web probe sets up a curl transfer, throws the body away
 * and returns what the transfer reports. A ping cuts the host out of the address, resolves it and
 * sends one ICMP echo to the address found. The queued jobs hold copies of their arguments and no
 * pointer to the probe object, so they touch none of its state.
 */
#include "platform/net/SystemNetworkProbe.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/CurlTransfer.h"
#include "platform/net/SystemUdpTransport.h"

namespace platform {

namespace {

// curl treats any return value other than the byte count as a write error, so claiming the full
// size drops the data and lets the transfer go on.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

bool IsWebMethod(NetworkRequestType method) {
    return method == NetworkRequestType::GET || method == NetworkRequestType::POST || method == NetworkRequestType::HEAD;
}

// Sends one echo request over a datagram ICMP socket and waits for its reply. The kernel fills in the
// identifier and checksum, and hands this socket only the replies to it. Without unprivileged echo (the
// ping_group_range setting leaves this process out) the socket is refused.
PingResult EchoOnce(const SocketAddress& target) {
    const bool v6 = target.Family() == AF_INET6;
    const int protocol = v6 ? static_cast<int>(IPPROTO_ICMPV6) : static_cast<int>(IPPROTO_ICMP);
    int fd = ::socket(target.Family(), SOCK_DGRAM | SOCK_CLOEXEC, protocol);
    // Only a permission error means that pings are not allowed here; any other failure, such as an
    // address family the system lacks, counts as no reply.
    if (fd < 0) return errno == EPERM || errno == EACCES ? PingResult::Forbidden : PingResult::NoReply;

    constexpr std::uint16_t sequence = 1;
    // The echo header takes the first 8 bytes; the other 8 are a payload of zeros.
    std::uint8_t request[16] = {};
    if (v6) {
        icmp6_hdr header{};
        header.icmp6_type = ICMP6_ECHO_REQUEST;
        header.icmp6_seq = htons(sequence);
        std::memcpy(request, &header, sizeof header);
    } else {
        icmphdr header{};
        header.type = ICMP_ECHO;
        header.un.echo.sequence = htons(sequence);
        std::memcpy(request, &header, sizeof header);
    }

    bool replied = false;
    if (::sendto(fd, request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&target.storage), target.length) ==
        sizeof request) {
        // Fixed once before the loop, so interrupted waits and unrelated packets use up the same
        // time instead of starting it again.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(NetworkProbe::PingTimeoutMilliseconds);
        while (!replied) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd wait{fd, POLLIN, 0};
            int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            std::uint8_t reply[256];
            ssize_t size = ::recv(fd, reply, sizeof reply, 0);
            if (size < 0 && errno == EINTR) continue;
            if (size < 0) break;
            // A packet that is too short, of another type or with another sequence number leaves
            // `replied` false, and the loop waits on for the time left.
            if (v6 && static_cast<std::size_t>(size) >= sizeof(icmp6_hdr)) {
                icmp6_hdr header;
                std::memcpy(&header, reply, sizeof header);
                replied = header.icmp6_type == ICMP6_ECHO_REPLY && ntohs(header.icmp6_seq) == sequence;
            } else if (!v6 && static_cast<std::size_t>(size) >= sizeof(icmphdr)) {
                icmphdr header;
                std::memcpy(&header, reply, sizeof header);
                replied = header.type == ICMP_ECHOREPLY && ntohs(header.un.echo.sequence) == sequence;
            }
        }
    }
    ::close(fd);
    return replied ? PingResult::Replied : PingResult::NoReply;
}

}  // namespace

void SystemNetworkProbe::HttpRequest(const std::string& url, NetworkRequestType method, HttpDone done) {
    worker_.Submit([url, method] { return RunHttp(url, method); }, std::move(done));
}

void SystemNetworkProbe::Ping(const std::string& url, PingDone done) {
    worker_.Submit([url] { return RunPing(url); }, std::move(done));
}

std::string SystemNetworkProbe::HostOf(const std::string& url) {
    std::string rest = url;
    if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    // A bracketed IPv6 address contains colons, so it has to be taken out before the port is cut
    // at the first colon. In "[::1]:80" the bracket closes at index 4, and 3 characters from index
    // 1 give "::1". Without a closing bracket there is no host.
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        return close == std::string::npos ? std::string() : rest.substr(1, close - 1);
    }
    return rest.substr(0, rest.find(':'));
}

HttpProbeResult SystemNetworkProbe::RunHttp(const std::string& url, NetworkRequestType method) {
    if (!IsWebMethod(method)) {
        HttpProbeResult result;
        result.error = "Unsupported request method";
        return result;
    }
    CurlTransfer transfer(url, HttpTimeoutMilliseconds);
    if (CURL* curl = transfer.Handle()) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
        if (method == NetworkRequestType::HEAD) {
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        } else if (method == NetworkRequestType::POST) {
            // An empty body is set explicitly, because a POST without one makes curl ask its read
            // callback for data, which by default reads standard input.
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
        }
    }
    return transfer.Perform();
}

PingResult SystemNetworkProbe::RunPing(const std::string& url) {
    const std::string host = HostOf(url);
    if (host.empty()) return PingResult::NoReply;
    // An echo goes to the address alone; the port stays 0.
    auto target = SystemUdpTransport().Resolve(host, 0);
    return target ? EchoOnce(*target) : PingResult::NoReply;
}

}  // namespace platform
