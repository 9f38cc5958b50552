#pragma once
#include <string_view>

#include "core/save/VLPlayerData.h"
#include "core/singletons/SerializedSingleton.h"
#include "engine/Object.h"
#include "posting/records/UserPostType.h"
#include "progression/rewards/MiniGameRewardBase.h"
#include "progression/rewards/RewardType.h"

namespace vellora {

// What a post pays in coins and followers, and what a boost adds, looked up in the two reward tables at the
// player's stored level (VLPlayerData::PlayerLastLevel); and the draw of a new post's verified-comment tier.
// A lookup that finds nothing (no row for the level, a tier outside 0 to 4, no player data) pays 0 and logs
// why. The composition root sets the tables and the player data.
class RewardManager : public SerializedSingleton<RewardManager> {
public:
    static constexpr std::string_view TypeName = "RewardManager";
    // A drawn tier of 4 counts as 3 below this stored level.
    static constexpr int MinLevelThresholdFor4VerifiedComments = 5;

    GoldRewardData goldRewardData;
    FollowersRewardData followersRewardData;
    engine::Ref<VLPlayerData> playerData;

    int GetGoldRewardForPost(UserPostType postType, int verifiedCommentsCount) const;
    int GetFollowersForPost(UserPostType postType, int verifiedCommentsCount) const;
    int GetBoostedGoldRewardForPost(UserPostType postType, int verifiedCommentsCount) const;
    // A tier above 0: the boosted table amount. Tier 0: the boost of `followersFromPost` (0 when that is 0 or
    // less). A tier below 0: 0.
    int GetBoostedFollowersForPost(UserPostType postType, int verifiedCommentsCount, int followersFromPost) const;

    // The same by reward type (its kind and tier). std::out_of_range ("rewardType") for NoReward and for
    // numbers outside the twenty post rewards.
    int GetGoldRewardForPost(RewardType rewardType) const;
    int GetFollowersForPost(RewardType rewardType) const;

    // The verified comments of a new post, 0 to 4, drawn by the weights 74.6, 21.5, 1.9, 1.6 and 0.4 from the
    // shared random source; a 4 becomes 3 below MinLevelThresholdFor4VerifiedComments.
    int GetVerifiedCommentsCount() const;

private:
    int StoredLevel() const;
    int Amount(const MiniGameRewardBase& table, std::string_view tableName, UserPostType postType,
               int verifiedCommentsCount, bool isBoosted) const;
};

}  // namespace vellora
