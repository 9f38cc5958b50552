/*
 * Shortens large numbers for display by picking the largest unit that fits and taking the decimals
 * with integer division, so no floating-point rounding can creep in.
 */
#include "core/util/LargeNumberHelper.h"

#include <clocale>

namespace vellora {

std::string LargeNumberHelper::LargeNumberShortner(std::uint64_t number) {
    if (number < 1000) return std::to_string(number);

    struct Unit {
        std::uint64_t size;
        char letter;
    };
    static constexpr Unit units[] = {
        {1'000'000'000'000ULL, 'T'}, {1'000'000'000ULL, 'B'}, {1'000'000ULL, 'M'}, {1'000ULL, 'K'}};
    Unit unit = units[3];
    for (const Unit& candidate : units) {
        if (number >= candidate.size) {
            unit = candidate;
            break;
        }
    }
    const std::uint64_t whole = number / unit.size;
    // For 12,345,678 the unit is a million: whole is 12, first is 123 % 10 = 3 and second is 1234
    // % 10 = 4, giving 12.34M with a point as separator.
    const std::uint64_t first = number / (unit.size / 10) % 10;
    const std::uint64_t second = number / (unit.size / 100) % 10;

    std::string text = std::to_string(whole);
    if (first != 0 || second != 0) {
        text += std::localeconv()->decimal_point;
        // A zero first decimal must still be written when the second is not zero: 1,050 needs both
        // digits, while 1,500 needs one.
        text += static_cast<char>('0' + first);
        if (second != 0) text += static_cast<char>('0' + second);
    }
    return text + unit.letter;
}

std::string LargeNumberHelper::LargeNumberShortner(int number) {
    // Widening comes before the negation because the size of the smallest int does not fit in an
    // int.
    if (number < 0) return "-" + LargeNumberShortner(static_cast<std::uint64_t>(-static_cast<std::int64_t>(number)));
    return LargeNumberShortner(static_cast<std::uint64_t>(number));
}

}  // namespace vellora
