/*
 * Installs the manual clock over a cleared dispatcher, and on destruction releases the installs
 * before resetting the other global state.
 */
#include "ServicesScope.h"

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "engine/ServiceSlots.h"
#include "platform/config/Configuration.h"

namespace testsupport {

ServicesScope::ServicesScope() {
    engine::Dispatcher::Clear();
    Use<engine::Clock>(clock);
}

// Installs are released newest first, the reverse of Use; the vector's own destructor promises no
// such order.
ServicesScope::~ServicesScope() {
    while (!installs_.empty()) installs_.pop_back();
    engine::ServiceSlots::ResetAll();
    engine::Dispatcher::Clear();
    platform::Configuration::Set({});
    engine::Log::SetDebugEnabled(false);
}

void ServicesScope::Configure(nlohmann::json values) { platform::Configuration::Set(std::move(values)); }

}  // namespace testsupport
