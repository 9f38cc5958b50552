/*
 * Rounds by adding half of `nearest` and cutting off the remainder, and reports bad arguments and
 * overflow as exceptions.
 */
#include "core/util/MathExtensions.h"

#include <limits>
#include <stdexcept>

namespace vellora {

namespace {
constexpr const char* NotAMultipleOfTen = "Must round to a positive multiple of 10";
constexpr const char* TooLarge = "Rounded value is out of range";
}  // namespace

int MathExtensions::Round(int i, int nearest) {
    if (nearest <= 0 || nearest % 10 != 0) throw std::out_of_range(NotAMultipleOfTen);
    // The 64-bit sum cannot overflow near the int limits, so the range is tested on the result. To
    // the nearest 10, 25 gives j = 30 and stays 30, while 24 gives j = 29 and drops to 20.
    const std::int64_t j = static_cast<std::int64_t>(i) + static_cast<std::int64_t>(nearest) * 5 / 10;
    const std::int64_t rounded = j - j % nearest;
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min()) {
        throw std::out_of_range(TooLarge);
    }
    return static_cast<int>(rounded);
}

std::uint64_t MathExtensions::Round(std::uint64_t i, std::uint64_t nearest) {
    if (nearest == 0 || nearest % 10 != 0) throw std::out_of_range(NotAMultipleOfTen);
    const std::uint64_t half = nearest / 10 * 5;  // nearest × 5 / 10, exact for a multiple of 10
    // This has to be tested before the addition, since an unsigned sum would wrap around silently.
    if (i > std::numeric_limits<std::uint64_t>::max() - half) throw std::out_of_range(TooLarge);
    const std::uint64_t j = i + half;
    return j - j % nearest;
}

}  // namespace vellora
