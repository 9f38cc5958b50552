#pragma once
#include <cstdint>

namespace vellora {

// One step of a count-up timing list: over `Time` seconds the count adds `Amount` percent of the whole.
struct RewardTimeDistribution {
    float Time = 0.0f;
    std::int32_t Amount = 0;
};

}  // namespace vellora
