/*
 * Draws distinct integers from a range and returns them in random order. GenerateRandom checks its
 * arguments, chooses the random source by seed, selects the numbers and then shuffles them with
 * the same source. The list for a fixed seed therefore depends on the number and order of the
 * draws.
 */
#include "core/util/RandomNumbersGenerator.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/Random.h"

namespace vellora {

std::vector<int> RandomNumbersGenerator::GenerateRandom(int count, int min, int max, int seed) {
    // The width of the range can exceed an int, so it is computed in 64 bits.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (max <= min || count < 0 || count > span) {
        throw std::out_of_range("Range " + std::to_string(min) + " to " + std::to_string(max) + " (" +
                                std::to_string(span) + " values), or count " + std::to_string(count) +
                                " is illegal");
    }
    std::optional<engine::SeededRandom> seeded;
    if (seed != ClockSeed) seeded.emplace(static_cast<std::uint32_t>(seed));
    engine::RandomSource& random = seeded ? static_cast<engine::RandomSource&>(*seeded) : engine::Random::Current();

    // Floyd's method: one draw per number, no retries.
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    std::unordered_set<int> taken;
    for (std::int64_t top = static_cast<std::int64_t>(max) - count; top < max; ++top) {
        const int pick = random.NextInt(min, static_cast<int>(top) + 1);
        // When `pick` is taken, `top` stands in; it is still free because earlier rounds stayed
        // below it. For 2 numbers from [0, 5), top is 3 and then 4, so drawing 2 twice gives 2 and
        // 4.
        const int added = taken.contains(pick) ? static_cast<int>(top) : pick;
        taken.insert(added);
        numbers.push_back(added);
    }
    // The selection alone does not give a random order, as `top` can only appear in its own round
    // or later. The condition also ends the loop at once for an empty list.
    for (std::size_t i = numbers.size(); i-- > 1;) {
        const auto k = static_cast<std::size_t>(random.NextInt(0, static_cast<int>(i) + 1));
        std::swap(numbers[i], numbers[k]);
    }
    return numbers;
}

std::vector<int> RandomNumbersGenerator::GenerateRandom(int count) { return GenerateRandom(count, 0, INT_MAX, ClockSeed); }

}  // namespace vellora
