#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/NetworkProbe.h"

namespace platform {

// Web probes through libcurl and pings through an unprivileged ICMP socket (where the system allows one; else
// every ping fails). The probes run one after another on a worker thread; their answers are posted to the main
// thread. Probes not yet answered when the object goes are dropped unanswered.
class SystemNetworkProbe final : public NetworkProbe {
public:
    SystemNetworkProbe();
    ~SystemNetworkProbe() override;
    SystemNetworkProbe(const SystemNetworkProbe&) = delete;
    SystemNetworkProbe& operator=(const SystemNetworkProbe&) = delete;

    void HttpRequest(const std::string& url, NetworkRequestType method, HttpDone done) override;
    void Ping(const std::string& url, PingDone done) override;

    // The host part of an address: "http://user@host:8080/path" and "host/path" give "host", "[::1]:80" "::1";
    // empty when there is none.
    static std::string HostOf(const std::string& url);

private:
    static HttpProbeResult RunHttp(const std::string& url, NetworkRequestType method);
    static bool RunPing(const std::string& url);

    void Enqueue(std::function<void()> job);
    // Posts an answer to the main thread, unless this object is going.
    void Answer(std::function<void()> answer);
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
