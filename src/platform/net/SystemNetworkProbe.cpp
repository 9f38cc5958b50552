#include "platform/net/SystemNetworkProbe.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

#include <curl/curl.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/Dispatcher.h"
#include "platform/net/SystemUdpTransport.h"

namespace platform {

namespace {

std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

bool IsWebMethod(NetworkRequestType method) {
    return method == NetworkRequestType::GET || method == NetworkRequestType::POST || method == NetworkRequestType::HEAD;
}

// Sends one echo request over a datagram ICMP socket and waits for its reply. The kernel fills in the
// identifier and checksum, and hands this socket only the replies to it.
bool EchoOnce(const SocketAddress& target) {
    const bool v6 = target.Family() == AF_INET6;
    const int protocol = v6 ? static_cast<int>(IPPROTO_ICMPV6) : static_cast<int>(IPPROTO_ICMP);
    int fd = ::socket(target.Family(), SOCK_DGRAM | SOCK_CLOEXEC, protocol);
    if (fd < 0) return false;

    constexpr std::uint16_t sequence = 1;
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
    return replied;
}

}  // namespace

SystemNetworkProbe::SystemNetworkProbe() {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { Work(); });
}

SystemNetworkProbe::~SystemNetworkProbe() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void SystemNetworkProbe::HttpRequest(const std::string& url, NetworkRequestType method, HttpDone done) {
    Enqueue([this, url, method, done = std::move(done)] {
        auto result = RunHttp(url, method);
        Answer([done, result] {
            if (done) done(result);
        });
    });
}

void SystemNetworkProbe::Ping(const std::string& url, PingDone done) {
    Enqueue([this, url, done = std::move(done)] {
        bool replied = RunPing(url);
        Answer([done, replied] {
            if (done) done(replied);
        });
    });
}

std::string SystemNetworkProbe::HostOf(const std::string& url) {
    std::string rest = url;
    if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        return close == std::string::npos ? std::string() : rest.substr(1, close - 1);
    }
    return rest.substr(0, rest.find(':'));
}

HttpProbeResult SystemNetworkProbe::RunHttp(const std::string& url, NetworkRequestType method) {
    HttpProbeResult result;
    if (!IsWebMethod(method)) {
        result.error = "Unsupported request method";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "Could not start a web request";
        return result;
    }
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, HttpTimeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    if (method == NetworkRequestType::HEAD) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method == NetworkRequestType::POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
    }

    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.status = status;
    } else {
        result.error = message[0] ? message : curl_easy_strerror(code);
    }
    curl_easy_cleanup(curl);
    return result;
}

bool SystemNetworkProbe::RunPing(const std::string& url) {
    const std::string host = HostOf(url);
    if (host.empty()) return false;
    // An echo goes to the address alone; the port stays 0.
    auto target = SystemUdpTransport().Resolve(host, 0);
    return target && EchoOnce(*target);
}

void SystemNetworkProbe::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SystemNetworkProbe::Answer(std::function<void()> answer) {
    std::lock_guard lock(mutex_);
    if (!stopping_) engine::Dispatcher::Post(std::move(answer));
}

void SystemNetworkProbe::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace platform
