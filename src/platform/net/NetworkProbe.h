#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/NetworkRequestType.h"

namespace platform {

// What a web probe found: the answer's status when one arrived, otherwise why none did.
struct HttpProbeResult {
    std::optional<long> status;
    std::string error;

    // An answer arrived and its status is not an error (below 400; a redirect counts as reached).
    bool Reached() const { return status && *status < 400; }
};

// Reachability probes. Each answers later, on the main thread (through engine::Dispatcher), never inside the
// call, so a probe never holds up a frame.
class NetworkProbe {
public:
    using HttpDone = std::function<void(const HttpProbeResult&)>;
    using PingDone = std::function<void(bool)>;

    static constexpr long HttpTimeoutMilliseconds = 1000;
    static constexpr long PingTimeoutMilliseconds = 5000;

    virtual ~NetworkProbe() = default;

    // One web request with the method GET, POST or HEAD (any other type answers with an error), a timeout of
    // HttpTimeoutMilliseconds and no redirect following.
    virtual void HttpRequest(const std::string& url, NetworkRequestType method, HttpDone done) = 0;
    // One echo request to the host part of `url` (a full address or a bare host), answered with whether a reply
    // came back within PingTimeoutMilliseconds.
    virtual void Ping(const std::string& url, PingDone done) = 0;

    // The probe the game uses: the system's unless one was installed.
    static NetworkProbe& Current();
    // Installs `probe`; null returns to the system's.
    static void Install(std::shared_ptr<NetworkProbe> probe);
};

}  // namespace platform
