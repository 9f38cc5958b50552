/*
 * Pins the short text form of large numbers, first for unsigned 64-bit values and then for int,
 * which adds a sign.
 */
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/util/LargeNumberHelper.h"

namespace {

using vellora::LargeNumberHelper;

TEST(LargeNumberHelperTest, CutsToTwoDecimalsWithTheLargestUnit) {
    // Decimals are cut, not rounded, so 999'999 stays 999.99K instead of reaching 1M. T is the
    // last unit, so larger values just get more digits before it.
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1'000, "1K"},
        {1'234, "1.23K"},
        {1'509, "1.5K"},
        {1'001, "1K"},
        {1'050, "1.05K"},
        {999'999, "999.99K"},
        {1'999'999, "1.99M"},
        {12'345'678, "12.34M"},
        {2'000'000'000, "2B"},
        {1'000'000'000'000, "1T"},
        {1'010'000'000'000, "1.01T"},
        {999'999'999'999'999, "999.99T"},
        {UINT64_MAX, "18446744.07T"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(LargeNumberHelper::LargeNumberShortner(number), text) << number;
}

TEST(LargeNumberHelperTest, IntFormMatchesAndKeepsTheSign) {
    EXPECT_EQ(LargeNumberHelper::LargeNumberShortner(0), "0");
    EXPECT_EQ(LargeNumberHelper::LargeNumberShortner(1'234), "1.23K");
    EXPECT_EQ(LargeNumberHelper::LargeNumberShortner(INT_MAX), "2.14B");
    EXPECT_EQ(LargeNumberHelper::LargeNumberShortner(-1'509), "-1.5K");
    // The magnitude of INT_MIN is 2'147'483'648, one more than an int can hold, so it cannot be
    // negated as an int.
    EXPECT_EQ(LargeNumberHelper::LargeNumberShortner(INT_MIN), "-2.14B");
}

}  // namespace
