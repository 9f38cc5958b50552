#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ServiceSlot.h"
#include "platform/net/NetworkRequestType.h"

namespace platform {

// What a web probe found: the answer's status when one arrived, otherwise why none did.
struct HttpProbeResult {
    std::optional<long> status;
    std::string error;

    // An answer arrived and its status is not an error (below 400; a redirect counts as reached).
    bool Reached() const { return status && *status < 400; }
};

// What an echo request found. `Forbidden`: this system does not let the program send one (creating the ICMP
// socket is refused, as on hosts without unprivileged echo, common in containers), so nothing is known of the
// network.
enum class PingResult { Replied, NoReply, Forbidden };

// Reachability probes. Each answers later, on the main thread (through engine::Dispatcher), never inside the
// call, so a probe never holds up a frame.
class NetworkProbe : public engine::ServiceSlot<NetworkProbe> {
public:
    using HttpDone = std::function<void(const HttpProbeResult&)>;
    using PingDone = std::function<void(PingResult)>;

    static constexpr long HttpTimeoutMilliseconds = 1000;
    static constexpr long PingTimeoutMilliseconds = 5000;

    virtual ~NetworkProbe() = default;

    // One web request with the method GET, POST or HEAD (any other type answers with an error), a timeout of
    // HttpTimeoutMilliseconds and no redirect following.
    virtual void HttpRequest(const std::string& url, NetworkRequestType method, HttpDone done) = 0;
    // One echo request to the host part of `url` (a full address or a bare host), answered with whether a reply
    // came back within PingTimeoutMilliseconds, or that the system forbids echo requests.
    virtual void Ping(const std::string& url, PingDone done) = 0;

    // The probe the game uses until another is installed: the system's.
    static std::shared_ptr<NetworkProbe> MakeDefault();
};

}  // namespace platform
