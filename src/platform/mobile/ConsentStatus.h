#pragma once

namespace platform {

// A data-privacy consent as the mobile-services package keeps it: the numbers are stored, so they never change.
enum class ConsentStatus {
    Unknown = 0,
    Granted = 1,
    Revoked = 2,
};

}  // namespace platform
