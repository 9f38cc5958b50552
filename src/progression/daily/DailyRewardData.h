#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace vellora {

// The daily reward board's design: its refresh period and its groups of tiles, each tile paying a money and a
// coin amount drawn from inclusive ranges.
struct DailyRewardData {
    static constexpr const char* DataFile = "progression/DailyRewardData.json";
    // A period unlocks three or four groups, so the board needs four.
    static constexpr std::size_t MinimumGroups = 4;

    struct RewardItem {
        std::int32_t minRewardPremiumAmount = 0;
        std::int32_t maxRewardPremiumAmount = 0;
        std::int32_t minRewardNormalAmount = 0;
        std::int32_t maxRewardNormalAmount = 0;
    };
    using RewardGroup = std::vector<RewardItem>;

    std::int32_t hours = 24;
    std::int32_t minutes = 0;
    std::vector<RewardGroup> rewardGroups;

    // Throws, naming the file and the entry at fault, for no such design (fewer than four groups, an empty
    // group, a range whose low end is above its high end, an empty period).
    static DailyRewardData Load(const std::filesystem::path& file);
};

}  // namespace vellora
