#pragma once
#include <ranges>
#include <utility>

#include "engine/Random.h"

namespace vellora {

class IListExtensions {
public:
    // Shuffles `list` in place from the shared random source: each position in turn takes an item drawn
    // uniformly from itself and those after it.
    template <std::ranges::random_access_range List>
    static void Shuffle(List& list) {
        const auto count = static_cast<int>(std::ranges::size(list));
        for (int i = 0; i + 1 < count; ++i) {
            const int a = engine::Random::Current().NextInt(i, count);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(a)]);
        }
    }
};

}  // namespace vellora
