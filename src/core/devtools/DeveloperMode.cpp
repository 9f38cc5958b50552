#include "core/devtools/DeveloperMode.h"

#include <string>

#include "engine/Log.h"
#include "platform/config/Configuration.h"

namespace vellora {

bool DeveloperMode::Enabled() {
    using platform::Configuration;
    const bool on = Configuration::GetBool(ConfigurationKey, false);
    // A key that reads true with one fallback and false with the other holds no boolean.
    if (!on && Configuration::Has(ConfigurationKey) && Configuration::GetBool(ConfigurationKey, true)) {
        engine::Log::Warning(std::string("The configuration's ") + ConfigurationKey +
                             " is neither true nor false; the developer tools stay off");
    }
    return on;
}

}  // namespace vellora
