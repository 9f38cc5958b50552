/*
 * Turns a post's kind and verified-comment tier into coins and followers at the player's stored
 * level, and draws the tier for a new post. The overloads taking a reward type split it into kind
 * and tier, then follow the same path as the others. That path reads the stored level, asks the
 * table, and replaces an empty answer with a logged 0.
 */
#include "progression/rewards/RewardManager.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/util/WeightedRandomGenerator.h"
#include "engine/Log.h"
#include "progression/rewards/PostReward.h"

namespace vellora {

namespace {

// Pairs of tier and weight. The weights add up to 100, so each can be read as a percentage.
constexpr std::array<std::pair<int, float>, 5> TierWeights{{{0, 74.6f}, {1, 21.5f}, {2, 1.9f}, {3, 1.6f}, {4, 0.4f}}};

PostReward Split(RewardType rewardType) {
    const auto reward = PostReward::From(rewardType);
    // NoReward ends here too, so callers must filter it out before asking for an amount by type.
    if (!reward) throw std::out_of_range("rewardType");
    return *reward;
}

std::string Describe(int level, UserPostType postType, int verifiedCommentsCount) {
    return "level " + std::to_string(level) + ", post type " + std::to_string(static_cast<int>(postType)) + ", " +
           std::to_string(verifiedCommentsCount) + " verified comments";
}

}  // namespace

int RewardManager::StoredLevel() const {
    if (!playerData) {
        engine::Log::Error("RewardManager has no player data; rewards read as 0");
        // Loaded tables start at level 1, so level 0 finds no row and the lookup pays 0 after
        // logging a second message.
        return 0;
    }
    return playerData->PlayerLastLevel();
}

int RewardManager::Amount(const MiniGameRewardBase& table, std::string_view tableName, UserPostType postType,
                          int verifiedCommentsCount, bool isBoosted) const {
    const int level = StoredLevel();
    if (auto amount = table.GetReward(level, postType, verifiedCommentsCount, isBoosted)) return *amount;
    engine::Log::Error(std::string(tableName) + " has no reward for " +
                       Describe(level, postType, verifiedCommentsCount) + "; it pays 0");
    return 0;
}

int RewardManager::GetGoldRewardForPost(UserPostType postType, int verifiedCommentsCount) const {
    return Amount(goldRewardData, "GoldRewardData", postType, verifiedCommentsCount, false);
}

int RewardManager::GetFollowersForPost(UserPostType postType, int verifiedCommentsCount) const {
    return Amount(followersRewardData, "FollowersRewardData", postType, verifiedCommentsCount, false);
}

int RewardManager::GetBoostedGoldRewardForPost(UserPostType postType, int verifiedCommentsCount) const {
    return Amount(goldRewardData, "GoldRewardData", postType, verifiedCommentsCount, true);
}

int RewardManager::GetBoostedFollowersForPost(UserPostType postType, int verifiedCommentsCount,
                                              int followersFromPost) const {
    // Above tier 0 the table amount is boosted and followersFromPost is ignored. At tier 0 the
    // table's own amount is ignored instead: with a factor of 15, followersFromPost of 7 pays 11.
    if (verifiedCommentsCount > 0) {
        return Amount(followersRewardData, "FollowersRewardData", postType, verifiedCommentsCount, true);
    }
    // Returns before the level is read, so these cases pay 0 without a log entry, unlike a
    // negative tier in GetBoostedGoldRewardForPost.
    if (verifiedCommentsCount < 0 || followersFromPost <= 0) return 0;
    const int level = StoredLevel();
    // No kind or tier is involved here, so the one way to fail is a level without a row.
    if (auto boosted = followersRewardData.GetBoostRewardFromBaseReward(level, followersFromPost)) return *boosted;
    engine::Log::Error("FollowersRewardData has no row for level " + std::to_string(level) + "; the boost pays 0");
    return 0;
}

int RewardManager::GetGoldRewardForPost(RewardType rewardType) const {
    const PostReward reward = Split(rewardType);
    // Passing kind and tier selects the two-argument overload, so this doesn't call itself.
    return GetGoldRewardForPost(reward.kind, reward.tier);
}

int RewardManager::GetFollowersForPost(RewardType rewardType) const {
    const PostReward reward = Split(rewardType);
    return GetFollowersForPost(reward.kind, reward.tier);
}

int RewardManager::GetVerifiedCommentsCount() const {
    const int tier =
        WeightedRandomGenerator::RandomElementByWeight(TierWeights, [](const std::pair<int, float>& entry) {
            return entry.second;
        }).first;
    // The level is read only after a 4 is drawn, so absent player data is logged only then, and
    // its level 0 also turns the 4 into 3. Below the threshold, tier 3 therefore has a weight of
    // 1.6 + 0.4 = 2.0.
    if (tier == 4 && StoredLevel() < MinLevelThresholdFor4VerifiedComments) return 3;
    return tier;
}

}  // namespace vellora
