/*
 * Turns a 64-bit seed into a repeatable stream of draws. The constructor spreads the seed over the
 * four state words, NextUInt32 steps that state, and the int and float draws are built on its
 * output. Each draw moves the same state, so the order and number of calls decide what later calls
 * return.
 */
#include "engine/Random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t ClockSeed() {
    auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::random_device device;
    return now ^ (static_cast<std::uint64_t>(device()) << 32);
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    std::uint64_t mix = seed;
    std::uint64_t a = SplitMix64(mix);
    std::uint64_t b = SplitMix64(mix);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t SeededRandom::NextUInt32() {
    const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

int SeededRandom::NextInt(int minInclusive, int maxExclusive) {
    // An empty range uses up no draw, so the sequence stays where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This equals 2^32 % span, the number of low halves to redraw: for a span of 6 it is 4, so
        // lows 0 to 3 are rejected. A low of at least span needs no division.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    // Added in 64 bits, since the offset alone can exceed the largest int.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float SeededRandom::NextFloat01() {
    // 24 bits: every value is exact in a float, and the largest is exactly 1.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

// The largest draw gives 16777215 / 16777216, which a float holds exactly, so rounding never
// reaches 1.
float SeededRandom::NextFloatBelowOne() { return static_cast<float>(NextUInt32() >> 8) * (1.0f / 16777216.0f); }

std::shared_ptr<RandomSource> RandomSource::MakeDefault() { return std::make_shared<SeededRandom>(ClockSeed()); }

}  // namespace engine
