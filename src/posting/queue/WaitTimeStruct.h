#pragma once
#include <cstdint>

namespace vellora {

// A wait as days, hours, minutes and seconds. The parts are kept as they are: a sum of two waits may hold 24
// hours or more, or 60 minutes or seconds or more.
struct WaitTimeStruct {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    // The whole wait in milliseconds, summed in 64 bits: a wait of some weeks does not fit in 32.
    std::int64_t TotalMilliseconds() const;

    bool operator==(const WaitTimeStruct&) const = default;
};

}  // namespace vellora
