#pragma once
#include <string>

#include "platform/net/NetworkProbe.h"
#include "platform/net/WorkerQueue.h"

namespace platform {

// Web probes through libcurl and pings through an unprivileged ICMP socket (where the system allows one; else
// every ping answers Forbidden). The probes run one after another on a worker thread; their answers are posted
// to the main thread. Probes not yet answered when the object goes are dropped unanswered.
class SystemNetworkProbe final : public NetworkProbe {
public:
    void HttpRequest(const std::string& url, NetworkRequestType method, HttpDone done) override;
    void Ping(const std::string& url, PingDone done) override;

    // The host part of an address: "http://user@host:8080/path" and "host/path" give "host", "[::1]:80" "::1";
    // empty when there is none.
    static std::string HostOf(const std::string& url);

private:
    static HttpProbeResult RunHttp(const std::string& url, NetworkRequestType method);
    static PingResult RunPing(const std::string& url);

    WorkerQueue worker_;
};

}  // namespace platform
