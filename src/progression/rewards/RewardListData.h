#pragma once
#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/Object.h"
#include "shell/counters/RewardTimeDistribution.h"

namespace vellora {

// The count-up timing lists that the reward screen and the premium reward popup draw from: each list is a
// sequence of steps, and a roll-up adds each step's share of the whole over its seconds, the last step adding
// whatever is left. One list is picked uniformly from the shared random source (engine::Random) at each call.
class RewardListData : public engine::Object {
public:
    static constexpr const char* DataFile = "rewards/RewardListData.json";

    struct RewardTimeListStruct {
        std::vector<RewardTimeDistribution> RewardList;
    };

    std::vector<RewardTimeListStruct> RewardTimeDistributions;
    // The number of lists, refreshed at each pick.
    std::size_t length = 0;

    // One of the lists, picked at random. std::out_of_range when there is none.
    const std::vector<RewardTimeDistribution>& GetRewardTimeList();

    // Reads the lists from `file`: at least one list, each of one step or more, every step 0 seconds or more and
    // 0 to 100 percent, and the steps before the last adding up to no more than 100 percent (the last one takes
    // the rest, which must not be less than nothing). Throws DataError naming the file and the entry at fault.
    static RewardListData Load(const std::filesystem::path& file);
};

}  // namespace vellora
