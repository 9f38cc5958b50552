/*
 * Reads the design of the daily reward board from a data file and refuses one the board cannot run
 * on. Load takes the refresh period first, then the groups with their tiles, and Range checks each
 * pair of amounts.
 */
#include "progression/daily/DailyRewardData.h"

#include <string>

#include "core/data/DataFile.h"

namespace vellora {

namespace {

// Small enough that the reward draw can add 1 to a maximum without overflow.
constexpr int MaxAmount = 1'000'000;

// The low and high end of one amount; the high end may not lie below the low one.
void Range(DataReader& tile, const char* low, const char* high, std::int32_t& min, std::int32_t& max) {
    // Equal ends are allowed and fix the amount: 50 and 50 pays 50, while 50 and 40 is refused.
    min = tile.Int(low, 0, MaxAmount);
    max = tile.Int(high, 0, MaxAmount);
    if (max < min) tile.Fail(std::string(high) + " lies below " + low);
}

}  // namespace

DailyRewardData DailyRewardData::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        DailyRewardData data;
        data.hours = root.Int("hours", 0, 24 * 366);
        data.minutes = root.Int("minutes", 0, 59);
        // Either part may be 0, but not both: 0 hours and 30 minutes is a period, while an empty
        // one would end as it began.
        if (data.hours == 0 && data.minutes == 0) root.Fail("the refresh period is empty");
        data.rewardGroups = root.Array(
            "rewardGroups",
            [](DataReader& group) {
                return group.Array(
                    "rewardItems",
                    [](DataReader& tile) {
                        RewardItem item;
                        Range(tile, "minRewardPremiumAmount", "maxRewardPremiumAmount", item.minRewardPremiumAmount,
                              item.maxRewardPremiumAmount);
                        Range(tile, "minRewardNormalAmount", "maxRewardNormalAmount", item.minRewardNormalAmount,
                              item.maxRewardNormalAmount);
                        return item;
                    },
                    1);
            },
            MinimumGroups);
        return data;
    });
}

}  // namespace vellora
