/*
 * Pins the seeded generator's output for fixed seeds and checks that a source installed as the
 * shared Random is used until it is reset. Generators are local to their tests, so results depend
 * only on the seed and the draws already made.
 */
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "engine/Random.h"

namespace {

// Stored seeds are replayed across builds, so these sequences are pinned (checked against an independent
// implementation of splitmix64 + xoshiro128**).
TEST(SeededRandomTest, SeedGivesThePublishedSequence) {
    engine::SeededRandom random(42);
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 6; ++i) raw.push_back(random.NextUInt32());
    EXPECT_EQ(raw, (std::vector<std::uint32_t>{0x69e85a2a, 0xf843fad0, 0x0105185f, 0x8a1f1ea6, 0xa66be2a9,
                                                0x9844904e}));

    engine::SeededRandom zero(0);
    EXPECT_EQ(zero.NextUInt32(), 0xdec9045du);
}

TEST(SeededRandomTest, IntegersArePinnedAndStayInTheirRange) {
    engine::SeededRandom small(42);
    std::vector<int> digits;
    for (int i = 0; i < 12; ++i) digits.push_back(small.NextInt(0, 10));
    // A digit is the raw draw's share of 2^32, times ten, rounded down: 0x69e85a2a is about 0.414
    // of it and gives 4, 0xf843fad0 about 0.970 and gives 9. Taking a remainder would give 8 for
    // the second.
    EXPECT_EQ(digits, (std::vector<int>{4, 9, 0, 5, 6, 5, 6, 5, 8, 6, 7, 2}));

    engine::SeededRandom negative(42);
    std::vector<int> around;
    for (int i = 0; i < 6; ++i) around.push_back(negative.NextInt(-5, 5));
    // The same seed and a span of ten again, so these are the first six digits above less 5.
    EXPECT_EQ(around, (std::vector<int>{-1, 4, -5, 0, 1, 0}));

    // The widest span an int range can have does not overflow.
    engine::SeededRandom wide(7);
    std::vector<int> full;
    for (int i = 0; i < 4; ++i) full.push_back(wide.NextInt(INT_MIN, INT_MAX));
    EXPECT_EQ(full, (std::vector<int>{-346386880, -593157725, 845317193, 1441496891}));
}

TEST(SeededRandomTest, EmptyRangeGivesItsLowerEndWithoutDrawing) {
    engine::SeededRandom random(42);
    EXPECT_EQ(random.NextInt(3, 3), 3);
    EXPECT_EQ(random.NextInt(5, 1), 5);
    // Still the first raw value of seed 42, which proves that neither the equal nor the reversed
    // range used up a draw.
    EXPECT_EQ(random.NextUInt32(), 0x69e85a2au);
}

TEST(SeededRandomTest, EveryValueOfASmallRangeComesUp) {
    engine::SeededRandom random(1);
    std::array<int, 7> counts{};
    for (int i = 0; i < 7000; ++i) {
        int value = random.NextInt(0, 7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        ++counts[static_cast<std::size_t>(value)];
    }
    // 7000 draws over 7 values average 1000 each, with a standard deviation near 29, so 150 is
    // about five deviations. The seed is fixed, so the outcome does not vary between runs.
    for (int count : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST(SeededRandomTest, FloatsUseTheTopTwentyFourBits) {
    // The first raw output of seed 42 is 0x69e85a2a; its top 24 bits are 6940762.
    engine::SeededRandom inclusive(42);
    // Dividing by 2^24 - 1 lets the largest draw reach exactly 1; dividing by 2^24 below keeps it
    // under 1.
    EXPECT_EQ(inclusive.NextFloat01(), 6940762.0f / 16777215.0f);
    engine::SeededRandom halfOpen(42);
    EXPECT_EQ(halfOpen.NextFloatBelowOne(), 6940762.0f / 16777216.0f);
}

class FixedSource : public engine::RandomSource {
public:
    int NextInt(int minInclusive, int) override { return minInclusive; }
    float NextFloat01() override { return 1.0f; }
    float NextFloatBelowOne() override { return 0.0f; }
};

TEST(RandomTest, InstalledSourceIsSharedUntilReset) {
    testsupport::ServicesScope scope;
    auto fixed = scope.Use<engine::Random>(std::make_shared<FixedSource>());
    EXPECT_EQ(&engine::Random::Current(), fixed.get());
    EXPECT_EQ(engine::Random::Current().NextInt(9, 20), 9);

    engine::Random::Reset();
    // The local pointer still holds the old source, so its address cannot have been reused by the
    // new one.
    EXPECT_NE(&engine::Random::Current(), fixed.get());
    int value = engine::Random::Current().NextInt(0, 100);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 100);
}

}  // namespace
