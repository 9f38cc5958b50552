#pragma once

namespace platform {

// Where the values of a fetch answer came from: none found (defaults only), the device's copy of an earlier
// answer, or the service itself.
enum class ConfigOrigin {
    Default,
    Cached,
    Remote,
};

}  // namespace platform
