#pragma once

namespace vellora {

// Whether this run carries the developer tools: the configuration's "dev.tools", off unless it is true. With it
// on, the settings panel leads to the developer panel and debug log lines are written for the whole run.
class DeveloperMode {
public:
    static constexpr const char* ConfigurationKey = "dev.tools";

    // Off when the key is absent or false; a value that is neither true nor false is off too, logged (without
    // the value, as no configuration value is logged).
    static bool Enabled();
};

}  // namespace vellora
