#pragma once
#include <cstdint>
#include <string>

namespace vellora {

// Short number texts for counters: "999", "1.23K", "12.34M", "2B", "1.01T".
class LargeNumberHelper {
public:
    // Below 1,000 the plain digits; otherwise the number in thousands, millions, billions or trillions with at
    // most two decimals, cut off (never rounded up), no trailing zeros, the device's decimal separator, and the
    // unit letter.
    static std::string LargeNumberShortner(std::uint64_t number);
    // The same; a negative number is written as "-" and the short form of its size.
    static std::string LargeNumberShortner(int number);
};

}  // namespace vellora
