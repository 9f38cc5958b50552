#pragma once
#include <cstdint>
#include <optional>

#include "core/save/VLPlayerData.h"
#include "core/singletons/SingletonDataAsset.h"
#include "progression/rewards/RewardType.h"

namespace vellora {

// What a post of a reward type is worth: the follower and coin values at a level, the low and high ends of
// likes, comments, followers, coins and gold, a random point between two ends, and the likes of one post. The
// first loaded instance serves the whole run (Instance()).
//
// A score places a value between its low end (0) and its high end (1); one within 0.05 of -1 (RandomScore)
// asks for a uniform random score in [0, 1]. A level of -1 (CurrentLevel) is the level the player's followers
// give now. Scores, curve parameters and their products are single-precision floats, so that the same inputs
// give the same amounts on every build; randomness comes from the shared source (engine::Random).
class VLRewardManager : public SingletonDataAsset<VLRewardManager> {
public:
    using RewardType = vellora::RewardType;
    using RewardMetas = vellora::RewardMetas;

    static constexpr float RandomScore = -1.0f;
    static constexpr int CurrentLevel = -1;

    // The weight of a follower or coin value in every end value and total.
    static constexpr int rewardMultiplier = 2;
    // Likes reach followers / 5 at the high end and followers / 20 at the low end; comments / 20 and / 50.
    static constexpr int MinLikesDivider = 5;
    static constexpr int MaxLikesDivider = 20;
    static constexpr int MinCommentsDivider = 20;
    static constexpr int MaxCommentsDivider = 50;
    static constexpr int MaxGoldValue = 2;
    static constexpr int MinGoldValue = 1;

    explicit VLRewardManager(const VLPlayerData& playerData) : playerData(playerData) {}

    // Followers of a reward type at a level; the tier alone chooses the curve. 0 for no type or NoReward.
    int GetFollowersValue(std::optional<RewardType> type, float score = RandomScore, int level = CurrentLevel) const;
    // Coins of a reward type at a level. 0 for no type and for the types that pay no coins (MemeV1 to MemeV4,
    // FoodV1 to FoodV4, TravelV0, NoReward).
    int GetSilverValue(std::optional<RewardType> type, float score = RandomScore, int level = CurrentLevel) const;

    // The high (isHighest) or low end of a quantity at the current level: likes and comments are a share of the
    // follower count plus twice the follower value, followers and coins twice their value, gold 2 or 1 for
    // MemeV0 and FoodV0. std::out_of_range ("rewardMetas") for no quantity or one outside the five.
    std::uint64_t GetEndValue(std::optional<RewardMetas> rewardMetas, std::optional<RewardType> rewardType,
                              bool isHighest) const;
    // A random point between the low and high ends of a quantity, truncated; one draw, before the ends.
    std::uint64_t GetRandomValue(std::optional<RewardMetas> rewardMetas, std::optional<RewardType> rewardType) const;
    // A random point between value / max and value / min, truncated. min and max are positive.
    static std::uint64_t GetRandomValue(std::uint64_t value, int min, int max);

    // The likes of one post: a random point between the likes ends, then twice the follower value at `score`.
    std::uint64_t GetTotalLikes(std::optional<RewardType> type, float score) const;
    // A new post's likes as it stores them (GetTotalLikes at a random score), held to the 32 bits of the record.
    std::int32_t GetFakeLikes(RewardType type) const;

private:
    // The level curve: m = initialMean + meanDifference × level at score 0, rising to
    // m + initialDifference + differencePerLevel × level at score 1; rounded to the nearest integer, a half to
    // the even one.
    static int GetValue(float score, float initialMean, float meanDifference, float initialDifference,
                        float differencePerLevel, int level);
    // False for the two types that pay gold (MemeV0, FoodV0); true for every other type and for none.
    static bool GoldRewardChecker(std::optional<RewardType> rewardType);

    const VLPlayerData& playerData;
};

}  // namespace vellora
