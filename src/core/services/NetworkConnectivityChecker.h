#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "platform/net/NetworkRequestType.h"

namespace vellora {

// The probe kinds, under the game's own name.
using NetworkRequestType = platform::NetworkRequestType;

// Probes a list of addresses every `requestInterval` seconds while its scene runs and raises OnConnectionLost
// once, the first time a pass fails; then it stops. The probes answer asynchronously (through
// platform::NetworkProbe::Current()), so a pass never holds up a frame: the routine waits for the pass's answer
// before it waits for the next interval.
//
// Where the system forbids echo requests (no unprivileged ICMP, as in many containers) a ping tells nothing, so
// it never counts as a lost connection: the checker asks each address by web request (GET) instead, for this
// pass and every later one.
class NetworkConnectivityChecker : public engine::Component {
public:
    using Answer = std::function<void(bool)>;
    // No value: the system forbids echo requests, so nothing is known.
    using PingAnswer = std::function<void(std::optional<bool>)>;

    static inline engine::Event<> OnConnectionLost;

    // The addresses to probe; with none the checker stops after its first wait.
    std::vector<std::string> urlsToCheck;
    NetworkRequestType requestType = NetworkRequestType::PING;
    float requestInterval = 3.0f;

    // Answers, later, true when every address passes the probe of `requestType` (in list order, stopping at the
    // first failure); true for a `requestType` that is no probe kind.
    void CheckConnection(Answer done);
    // One echo request to the host part of `url`; answers whether a reply came back, or nothing when the system
    // forbids echo requests. Logs "Connectivity Check Ping: True" (or False, or Unknown).
    void Ping(const std::string& url, PingAnswer done);
    // One web request with `method` (GET, POST or HEAD), a one-second timeout and no redirect following;
    // answers true when an answer with a status that is not an error arrived. A timeout, an error status or any
    // other failure is logged as "Connectivity issue: $" and its message and answers false.
    void HttpRequest(const std::string& url, NetworkRequestType method, Answer done);

protected:
    void Start() override;

private:
    struct Pass;

    engine::Routine Refresh();
    void ProbeNext(std::shared_ptr<Pass> pass);
    // The web request that stands in for a ping the system forbids.
    void AskByWebRequest(const std::string& url, Answer done);

    bool pingForbidden_ = false;  // learnt from the first ping; later passes go straight to the web request
};

}  // namespace vellora
