#pragma once
#include <ranges>

#include "engine/Random.h"

namespace vellora {

class WeightedRandomGenerator {
public:
    // An item chosen with a chance in proportion to its weight (`weight(item)` → float), drawn from the shared
    // random source: r = total × u, u in [0, 1), and the first item at which the running sum reaches r. An empty
    // sequence gives the item type's empty value.
    template <std::ranges::forward_range Sequence, class Weight>
    static std::ranges::range_value_t<Sequence> RandomElementByWeight(const Sequence& sequence, Weight weight) {
        float total = 0.0f;
        for (const auto& item : sequence) total += static_cast<float>(weight(item));
        const float r = total * engine::Random::Current().NextFloatBelowOne();
        float running = 0.0f;
        for (const auto& item : sequence) {
            running += static_cast<float>(weight(item));
            if (running >= r) return item;
        }
        return {};
    }
};

}  // namespace vellora
