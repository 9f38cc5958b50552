/*
 * Pins the results and error texts of small numeric helpers: price conversion, rounding to a
 * multiple, truncating decimals and picking a digit. FailureOf turns an expected exception into
 * its message, so that a test can compare it as a plain string.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/util/Conversion.h"
#include "core/util/DecimalExtensions.h"
#include "core/util/IntExtension.h"
#include "core/util/MathExtensions.h"

namespace {

using namespace vellora;

// The caller names Error, and Call is deduced from the lambda. A call that does not throw yields
// "no error", which then fails the comparison; an exception of another type is not caught here and
// fails the test.
template <class Error, class Call>
std::string FailureOf(Call call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

TEST(ConversionTest, PriceCurves) {
    EXPECT_EQ(Conversion::Time2Gold(0), 0u);
    EXPECT_EQ(Conversion::Time2Gold(1), 1u);
    EXPECT_EQ(Conversion::Time2Gold(3'600), 31u);
    EXPECT_EQ(Conversion::Time2Gold(14'400), 119u);  // ceil(118.33…)
    // Rounding up keeps the smallest positive amount from converting to nothing, whereas zero and
    // negative amounts give 0.
    EXPECT_EQ(Conversion::Gold2Silver(1), 1);
    EXPECT_EQ(Conversion::Gold2Silver(1'000), 60);  // ceil(59.10…)
    EXPECT_EQ(Conversion::Gold2Silver(0), 0);
    EXPECT_EQ(Conversion::Gold2Silver(-5), 0);
}

TEST(MathExtensionsTest, RoundsToTheNearestMultipleHalfUp) {
    // The result is as if half the multiple were added and the remainder cut off: 25 + 5 = 30
    // stays 30, while 24 + 5 = 29 falls to 20.
    EXPECT_EQ(MathExtensions::Round(25, 10), 30);
    EXPECT_EQ(MathExtensions::Round(24, 10), 20);
    EXPECT_EQ(MathExtensions::Round(0, 10), 0);
    EXPECT_EQ(MathExtensions::Round(149, 100), 100);
    EXPECT_EQ(MathExtensions::Round(150, 100), 200);
    EXPECT_EQ(MathExtensions::Round(std::uint64_t{1'234'567}, std::uint64_t{1'000}), 1'235'000u);
    EXPECT_EQ(MathExtensions::Round(std::uint64_t{1'234'499}, std::uint64_t{1'000}), 1'234'000u);

    const std::string message = "Must round to a positive multiple of 10";
    EXPECT_EQ(FailureOf<std::out_of_range>([] { MathExtensions::Round(7, 5); }), message);
    EXPECT_EQ(FailureOf<std::out_of_range>([] { MathExtensions::Round(7, 0); }), message);
    EXPECT_EQ(FailureOf<std::out_of_range>([] { MathExtensions::Round(7, -10); }), message);
    EXPECT_EQ(FailureOf<std::out_of_range>([] { MathExtensions::Round(std::uint64_t{7}, std::uint64_t{15}); }),
              message);
    // Near the top of the type the sum would wrap; that is refused rather than answered wrongly.
    EXPECT_THROW(MathExtensions::Round(std::numeric_limits<int>::max(), 10), std::out_of_range);
    EXPECT_THROW(MathExtensions::Round(std::numeric_limits<std::uint64_t>::max(), std::uint64_t{10}), std::out_of_range);
}

TEST(DecimalExtensionsTest, TruncatesTowardsZero) {
    // The expected value is worked out in float arithmetic too, so exact equality can be asked
    // for; the decimal literals below get a tolerance.
    EXPECT_EQ(DecimalExtensions::Truncate(3.14159f, 2), std::trunc(3.14159f * 100.0f) / 100.0f);
    EXPECT_FLOAT_EQ(DecimalExtensions::Truncate(3.14159f, 2), 3.14f);
    EXPECT_FLOAT_EQ(DecimalExtensions::Truncate(-2.789f, 1), -2.7f);
    EXPECT_EQ(DecimalExtensions::Truncate(9.99f, 0), 9.0f);
    EXPECT_EQ(FailureOf<std::invalid_argument>([] { DecimalExtensions::Truncate(1.0f, -1); }),
              "decimalPlaces must be greater than or equal to 0.");
}

TEST(IntExtensionTest, DigitCountedFromTheLeft) {
    // Positions start at 1 and must be below the number of digits: 12'345 answers 4 but refuses 5,
    // and the single digit of 9 cannot be asked for.
    EXPECT_EQ(IntExtension::GetNthDigit(12'345, 1), 1);
    EXPECT_EQ(IntExtension::GetNthDigit(12'345, 2), 2);
    EXPECT_EQ(IntExtension::GetNthDigit(12'345, 4), 4);
    EXPECT_EQ(IntExtension::GetNthDigit(10, 1), 1);

    EXPECT_EQ(FailureOf<std::out_of_range>([] { IntExtension::GetNthDigit(12'345, 0); }), "Digits cannot be zero");
    EXPECT_EQ(FailureOf<std::out_of_range>([] { IntExtension::GetNthDigit(12'345, 5); }), "Digits greater than value");
    EXPECT_EQ(FailureOf<std::out_of_range>([] { IntExtension::GetNthDigit(9, 1); }), "Digits greater than value");
    EXPECT_EQ(FailureOf<std::out_of_range>([] { IntExtension::GetNthDigit(-500, 1); }), "Digits greater than value");
    // A power of ten for position 12 would not fit an int, yet the answer must be the same
    // ordinary refusal.
    EXPECT_EQ(FailureOf<std::out_of_range>([] { IntExtension::GetNthDigit(2'000'000'000, 12); }),
              "Digits greater than value");
    EXPECT_THROW(IntExtension::GetNthDigit(12'345, -1), std::out_of_range);
}

}  // namespace
