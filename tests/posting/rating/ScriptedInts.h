#pragma once
#include <algorithm>
#include <deque>

#include "engine/Random.h"

namespace testsupport {

// A random source whose whole numbers come from a script (held to their range; the lowest once it runs out)
// and whose fractions are 0.
class ScriptedInts : public engine::RandomSource {
public:
    std::deque<int> ints;
    int NextInt(int minInclusive, int maxExclusive) override {
        if (ints.empty() || maxExclusive <= minInclusive) return minInclusive;
        const int value = ints.front();
        ints.pop_front();
        return std::clamp(value, minInclusive, maxExclusive - 1);
    }
    float NextFloat01() override { return 0.0f; }
    float NextFloatBelowOne() override { return 0.0f; }
};

}  // namespace testsupport
