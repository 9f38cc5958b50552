#pragma once
#include <algorithm>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace vellora {

// Random picks from a list, drawn from the shared random source.
class ChooseRandom {
public:
    // Removes `Amount2Pick` random items from `items` and returns them in the order drawn, each draw uniform
    // over what is left. Asked for more than it holds, it hands out every item; for nothing, none.
    template <class T>
    static std::vector<T> ChooseVariables(int Amount2Pick, std::vector<T>& items) {
        std::vector<T> picked;
        const auto wanted = static_cast<std::size_t>(std::max(Amount2Pick, 0));
        while (picked.size() < wanted && !items.empty()) {
            const int index = engine::Random::Current().NextInt(0, static_cast<int>(items.size()));
            auto at = items.begin() + index;
            picked.push_back(std::move(*at));
            items.erase(at);
        }
        return picked;
    }

    // The same on a copy: `items` (an array, or any list that is not to be consumed) stays as it is.
    template <std::ranges::input_range Items>
    static auto ChooseVariables(int Amount2Pick, const Items& items) {
        std::vector<std::ranges::range_value_t<Items>> copy(std::ranges::begin(items), std::ranges::end(items));
        return ChooseVariables(Amount2Pick, copy);
    }

    // One uniformly chosen item, left in the list; none from an empty list.
    template <class T>
    static std::optional<T> ChooseVariable(const std::vector<T>& items) {
        if (items.empty()) return std::nullopt;
        return items[static_cast<std::size_t>(engine::Random::Current().NextInt(0, static_cast<int>(items.size())))];
    }
};

}  // namespace vellora
