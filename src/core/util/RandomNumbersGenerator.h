#pragma once
#include <vector>

namespace vellora {

// Distinct random integers.
class RandomNumbersGenerator {
public:
    static constexpr int ClockSeed = -1;

    // `count` distinct integers from [min, max) in random order. With ClockSeed they come from the shared
    // random source; any other seed gives the same list on every run and build, from a generator of its own
    // (the shared source is left as it was). std::out_of_range when max <= min, count < 0 or count > max - min.
    static std::vector<int> GenerateRandom(int count, int min, int max, int seed);
    // `count` distinct integers from [0, 2^31 - 1), from the shared source.
    static std::vector<int> GenerateRandom(int count);
};

}  // namespace vellora
