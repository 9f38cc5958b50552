/*
 * Deals out item indexes in batches from a shuffled order that is not stored: each call that has
 * something to deal rebuilds the order from the caller's seed and cuts the batch out at the
 * caller's cycle position. Both values are updated in place, so they must be kept together between
 * calls. The single-index form goes through the batch form with a count of one.
 */
#include "core/util/RewardDataHelperClass.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/util/RandomNumbersGenerator.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace vellora {

namespace {
int NewSeed() { return engine::Random::Current().NextInt(0, INT_MAX); }
}  // namespace

std::vector<int> RewardDataHelperClass::GetNextRewardIndexes(int returnImageCount, int imageCount,
                                                             int& currentRewardCycle, int& seedInfo) {
    if (imageCount < returnImageCount) engine::Log::Error("Return Image Count Greater than Images Count");
    if (returnImageCount <= 0 || imageCount <= 0) return {};

    if (seedInfo == 0) seedInfo = NewSeed();
    // The sum is taken in 64 bits so that a large stored position cannot overflow. With 10 items
    // and batches of 3, positions 0, 3 and 6 are served; at 9 the sum is 12, so a new cycle
    // begins.
    if (currentRewardCycle < 0 ||
        static_cast<std::int64_t>(currentRewardCycle) + returnImageCount >= imageCount) {
        currentRewardCycle = 0;
        seedInfo = NewSeed();
    }
    const std::vector<int> order = RandomNumbersGenerator::GenerateRandom(imageCount, 0, imageCount, seedInfo);
    // The limit matters when more indexes are asked for than there are items: the cycle was just
    // reset to 0, so 5 of 3 gives 3.
    const int take = std::min(returnImageCount, imageCount - currentRewardCycle);
    std::vector<int> indexes(order.begin() + currentRewardCycle, order.begin() + currentRewardCycle + take);
    currentRewardCycle += take;

    if (engine::Log::DebugEnabled()) {
        std::string text = "Next reward indexes:";
        for (int index : indexes) text += " " + std::to_string(index);
        engine::Log::Debug(text);
    }
    return indexes;
}

std::optional<int> RewardDataHelperClass::GetNextRewardIndex(int imageCount, int& currentRewardCycle, int& seedInfo) {
    auto indexes = GetNextRewardIndexes(1, imageCount, currentRewardCycle, seedInfo);
    if (indexes.empty()) return std::nullopt;
    return indexes.front();
}

}  // namespace vellora
