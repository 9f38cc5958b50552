#include "platform/net/NetworkProbe.h"

#include "platform/net/SystemNetworkProbe.h"

namespace platform {

namespace {
std::shared_ptr<NetworkProbe>& Installed() {
    static std::shared_ptr<NetworkProbe> probe;
    return probe;
}
}  // namespace

NetworkProbe& NetworkProbe::Current() {
    auto& probe = Installed();
    if (!probe) probe = std::make_shared<SystemNetworkProbe>();
    return *probe;
}

void NetworkProbe::Install(std::shared_ptr<NetworkProbe> probe) { Installed() = std::move(probe); }

}  // namespace platform
