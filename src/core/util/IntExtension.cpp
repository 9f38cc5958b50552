/*
 * Picks one decimal digit of a number by indexing into its text form.
 */
#include "core/util/IntExtension.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vellora {

int IntExtension::GetNthDigit(int value, int digits) {
    if (digits == 0) throw std::out_of_range("Digits cannot be zero");
    if (digits < 0) throw std::out_of_range("Digits cannot be negative");
    // Stopping once the power exceeds `value` keeps a large `digits` from overflowing it. For 1234
    // and 2 the power is 100 and the result is 2.
    std::int64_t power = 1;
    for (int i = 0; i < digits && power <= value; ++i) power *= 10;
    if (value < power) throw std::out_of_range("Digits greater than value");
    return std::to_string(value)[static_cast<std::size_t>(digits - 1)] - '0';
}

}  // namespace vellora
