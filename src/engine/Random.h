#pragma once
#include <cstdint>
#include <memory>

#include "engine/ServiceSlot.h"

namespace engine {

// Where random numbers come from. The program draws from one shared source (Random::Current), which tests
// replace with a seeded or scripted one.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int NextInt(int minInclusive, int maxExclusive) = 0;
    // Uniform in [0, 1], both ends included.
    virtual float NextFloat01() = 0;
    // Uniform in [0, 1), one excluded.
    virtual float NextFloatBelowOne() = 0;

    // A SeededRandom seeded from the clock.
    static std::shared_ptr<RandomSource> MakeDefault();
};

// A fixed, published generator: xoshiro128** with its state filled by splitmix64 from the seed. Stored seeds are
// replayed, so the sequence of a seed must never change: every draw below is plain integer arithmetic on the
// generator's 32-bit outputs.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);

    // The generator's next raw output.
    std::uint32_t NextUInt32();

    int NextInt(int minInclusive, int maxExclusive) override;
    float NextFloat01() override;
    float NextFloatBelowOne() override;

private:
    std::uint32_t state_[4];
};

// The shared source: a SeededRandom seeded from the clock unless one was installed. Main thread only.
using Random = ServiceSlot<RandomSource>;

}  // namespace engine
