/*
 * Makes the system's probe the default, so the interface's header need not include it.
 */
#include "platform/net/NetworkProbe.h"

#include "platform/net/SystemNetworkProbe.h"

namespace platform {

std::shared_ptr<NetworkProbe> NetworkProbe::MakeDefault() { return std::make_shared<SystemNetworkProbe>(); }

}  // namespace platform
