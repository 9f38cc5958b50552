#pragma once
#include <optional>
#include <vector>

namespace vellora {

// Seeded non-repeating cycles over c items: a permutation fixed by a seed is handed out batch by batch; a new
// cycle (with a new seed) starts as soon as the next batch would reach the last position. The caller keeps the
// cycle position and the seed (usually in stored settings), so a cycle continues across restarts.
class RewardDataHelperClass {
public:
    // The next `returnImageCount` indexes of [0, imageCount). Asked for more than there are, it logs an error
    // and hands out the whole permutation; asked for nothing, or with no items, it returns none and leaves
    // cycle and seed as they were. A seed of 0 means no seed yet; a cycle position outside the permutation
    // starts a new cycle.
    static std::vector<int> GetNextRewardIndexes(int returnImageCount, int imageCount, int& currentRewardCycle,
                                                 int& seedInfo);
    // The same with one index; none when there are no items.
    static std::optional<int> GetNextRewardIndex(int imageCount, int& currentRewardCycle, int& seedInfo);
};

}  // namespace vellora
