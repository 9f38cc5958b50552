#pragma once
#include <deque>

#include "engine/Random.h"

namespace testsupport {

// A random source whose uniform draws come from a script (0 once it runs out), counted; whole numbers are the
// lowest of their range.
class ScriptedFloats : public engine::RandomSource {
public:
    std::deque<float> floats;
    int draws = 0;

    int NextInt(int minInclusive, int) override { return minInclusive; }
    float NextFloat01() override {
        ++draws;
        if (floats.empty()) return 0.0f;
        const float value = floats.front();
        floats.pop_front();
        return value;
    }
    float NextFloatBelowOne() override { return NextFloat01(); }
};

}  // namespace testsupport
