#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace vellora {

// The three courses of the meal being built, as they are built; every new meal clears them.
struct FoodGameOutput {
    struct TopicData {
        std::int32_t Topic_ChildID = 0;
        std::vector<std::int32_t> Item_ChildID;  // committed option indexes, in order
    };
    struct SelectedFoodData {
        std::int32_t FoodID = 0;
        std::vector<TopicData> topics;  // one per topic entered, in order
    };
    std::array<SelectedFoodData, 3> UserSelected;  // index = course - 1
};

}  // namespace vellora
