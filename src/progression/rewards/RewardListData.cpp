/*
 * Loads the count-up timing lists and hands out one at random. Load rejects an empty set, an empty
 * list and shares that overrun the whole, so the picker's own check matters for an object filled
 * in another way.
 */
#include "progression/rewards/RewardListData.h"

#include <stdexcept>
#include <string>

#include "core/data/DataFile.h"
#include "engine/Random.h"

namespace vellora {

const std::vector<RewardTimeDistribution>& RewardListData::GetRewardTimeList() {
    length = RewardTimeDistributions.size();
    // Checked before the draw, so an empty object takes nothing from the shared random source.
    if (length == 0) throw std::out_of_range("RewardListData has no timing list");
    const int index = engine::Random::Current().NextInt(0, static_cast<int>(length));
    // The reference points into this object and lasts only while RewardTimeDistributions is
    // unchanged.
    return RewardTimeDistributions.at(static_cast<std::size_t>(index)).RewardList;
}

RewardListData RewardListData::Load(const std::filesystem::path& file) {
    RewardListData data;
    data.RewardTimeDistributions = DataFile::Load(file, [](DataReader& root) {
        return root.Array(
            "RewardTimeDistributions",
            [](DataReader& list) {
                RewardTimeListStruct timing;
                timing.RewardList = list.Array(
                    "RewardList",
                    [](DataReader& step) {
                        RewardTimeDistribution distribution;
                        distribution.Time = step.Float("Time", 0.0f);
                        distribution.Amount = step.Int("Amount", 0, 100);
                        return distribution;
                    },
                    1);
                int beforeLast = 0;
                // The last step's own Amount is left out: 50, 30, 90 passes with 80, and the last
                // step then covers the remaining 20. Writing i + 1 < size also avoids subtracting
                // from an unsigned size.
                for (std::size_t i = 0; i + 1 < timing.RewardList.size(); ++i) beforeLast += timing.RewardList[i].Amount;
                if (beforeLast > 100) {
                    list.Fail("the steps before the last add up to " + std::to_string(beforeLast) +
                              " percent, more than the whole");
                }
                return timing;
            },
            1);
    });
    // Makes the count correct before the first pick refreshes it.
    data.length = data.RewardTimeDistributions.size();
    return data;
}

}  // namespace vellora
