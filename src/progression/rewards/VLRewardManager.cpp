/*
 * Computes reward amounts from curves that are linear in the level. A value lookup settles the
 * level and score, chooses a curve, and lets GetValue blend between the curve's low and high ends.
 * GetEndValue fixes the score at 0 or 1 to get the bounds of a quantity, GetRandomValue picks a
 * point between them, and the likes methods build on both. Random numbers come from one shared
 * source, so the number and order of draws here affect what later draws return.
 */
#include "progression/rewards/VLRewardManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/Random.h"
#include "progression/rewards/PostReward.h"

namespace vellora {

namespace {

// The members stand in the order GetValue takes them, and the tables below fill them by position,
// so reordering them would change amounts without a compile error.
struct Curve {
    float initialMean;
    float meanDifference;
    float initialDifference;
    float differencePerLevel;
};

// Followers by verified-comment tier, the same for every kind.
constexpr std::array<Curve, 5> FollowerCurves{{
    {16.0f, 6.0f, 5.0f, 3.0f},
    {20.0f, 7.0f, 5.0f, 3.0f},
    {80.0f, 28.0f, 10.0f, 6.0f},
    {140.0f, 49.0f, 20.0f, 9.0f},
    {200.0f, 70.0f, 40.0f, 15.0f},
}};

// Dress-up and travel share a curve from tier 1 up. At tier 0 dress-up has its own and travel has
// none, so TravelV0 falls to the default.
std::optional<Curve> SilverCurve(RewardType type) {
    switch (type) {
        case RewardType::MemeV0: return Curve{22.5f, 7.5f, 3.0f, 1.0f};
        case RewardType::FoodV0: return Curve{240.0f, 90.0f, 32.0f, 12.0f};
        case RewardType::DressupV0: return Curve{28.0f, 7.0f, 5.0f, 3.0f};
        case RewardType::DressupV1:
        case RewardType::TravelV1: return Curve{320.0f, 112.0f, 60.0f, 12.0f};
        case RewardType::DressupV2:
        case RewardType::TravelV2: return Curve{832.0f, 291.0f, 180.0f, 20.0f};
        case RewardType::DressupV3:
        case RewardType::TravelV3: return Curve{1376.0f, 482.0f, 360.0f, 28.0f};
        case RewardType::DressupV4:
        case RewardType::TravelV4: return Curve{1920.0f, 672.0f, 600.0f, 48.0f};
        default: return std::nullopt;
    }
}

int ResolveLevel(int level) {
    // This is the level given by the current followers, whereas RewardManager uses the stored last
    // level, so the two can differ.
    return level == VLRewardManager::CurrentLevel ? VLPlayerData::GetPlayerLevel() : level;
}

float ResolveScore(float score) {
    // The tolerance avoids an exact float comparison: -0.96 still asks for a random score, while
    // -0.9 is used as it is.
    return std::fabs(score + 1.0f) < 0.05f ? engine::Random::Current().NextFloat01() : score;
}

// Twice a value, as a share of an unsigned total; a value below 0 (only from a score far below 0) adds nothing.
std::uint64_t Weighted(int value) {
    // The clamp comes before the cast, because a negative int would wrap to an enormous unsigned
    // amount.
    return static_cast<std::uint64_t>(std::max(0, VLRewardManager::rewardMultiplier * value));
}

}  // namespace

int VLRewardManager::GetValue(float score, float initialMean, float meanDifference, float initialDifference,
                              float differencePerLevel, int level) {
    const auto atLevel = static_cast<float>(level);
    const float m = initialMean + meanDifference * atLevel;
    // MemeV0 coins at level 2 have m = 22.5 + 7.5 × 2 = 37.5. Score 0 gives 37.5, rounded to 38;
    // score 1 gives 37.5 + 3 + 1 × 2 = 42.5, rounded to 42.
    const float t = (m + initialDifference + differencePerLevel * atLevel) * score + (1.0f - score) * m;
    // The default rounding mode, which nothing in the game changes: to nearest, a half to the even neighbour.
    return static_cast<int>(std::nearbyint(t));
}

int VLRewardManager::GetFollowersValue(std::optional<RewardType> type, float score, int level) const {
    const int atLevel = ResolveLevel(level);
    // A random score is drawn before the type is checked, so a type that yields 0 still uses one
    // draw. Moving the check up would shift later results from the shared source.
    const float atScore = ResolveScore(score);
    const auto reward = type ? PostReward::From(*type) : std::nullopt;
    if (!reward) return 0;
    const Curve& curve = FollowerCurves[static_cast<std::size_t>(reward->tier)];
    return GetValue(atScore, curve.initialMean, curve.meanDifference, curve.initialDifference, curve.differencePerLevel,
                    atLevel);
}

int VLRewardManager::GetSilverValue(std::optional<RewardType> type, float score, int level) const {
    const int atLevel = ResolveLevel(level);
    // As for followers, the draw happens even when the type pays no coins.
    const float atScore = ResolveScore(score);
    if (!type) return 0;
    const auto curve = SilverCurve(*type);
    if (!curve) return 0;
    return GetValue(atScore, curve->initialMean, curve->meanDifference, curve->initialDifference,
                    curve->differencePerLevel, atLevel);
}

bool VLRewardManager::GoldRewardChecker(std::optional<RewardType> rewardType) {
    // An empty optional differs from both values, so no type gives true as well.
    return rewardType != RewardType::MemeV0 && rewardType != RewardType::FoodV0;
}

std::uint64_t VLRewardManager::GetEndValue(std::optional<RewardMetas> rewardMetas, std::optional<RewardType> rewardType,
                                           bool isHighest) const {
    // Neither score is near -1, so computing an end never draws a random number.
    const float score = isHighest ? 1.0f : 0.0f;
    const auto followerShare = [&](int highDivider, int lowDivider) {
        // Integer division drops the remainder: for likes, 1000 followers add 200 at the high end
        // and 50 at the low end, while 99 add 19 and 4.
        return playerData.follower() / static_cast<std::uint64_t>(isHighest ? highDivider : lowDivider) +
               Weighted(GetFollowersValue(rewardType, score, CurrentLevel));
    };
    // -1 matches no case, so an absent quantity reaches the throw below just like an unknown
    // number.
    switch (rewardMetas.value_or(static_cast<RewardMetas>(-1))) {
        // The Min divider goes with the high end, since the smaller divisor gives the larger
        // share.
        case RewardMetas::Likes: return followerShare(MinLikesDivider, MaxLikesDivider);
        case RewardMetas::Comments: return followerShare(MinCommentsDivider, MaxCommentsDivider);
        case RewardMetas::Followers: return Weighted(GetFollowersValue(rewardType, score, CurrentLevel));
        case RewardMetas::Silver: return Weighted(GetSilverValue(rewardType, score, CurrentLevel));
        case RewardMetas::Gold:
            if (GoldRewardChecker(rewardType)) return 0;
            return static_cast<std::uint64_t>(isHighest ? MaxGoldValue : MinGoldValue);
    }
    throw std::out_of_range("rewardMetas");
}

std::uint64_t VLRewardManager::GetRandomValue(std::optional<RewardMetas> rewardMetas,
                                              std::optional<RewardType> rewardType) const {
    // Drawn first, so a quantity that makes GetEndValue throw has already used one draw.
    const float r = engine::Random::Current().NextFloat01();
    // Single precision holds whole numbers exactly only up to 16777216; larger ends are rounded
    // before blending.
    const auto high = static_cast<float>(GetEndValue(rewardMetas, rewardType, true));
    const auto low = static_cast<float>(GetEndValue(rewardMetas, rewardType, false));
    return static_cast<std::uint64_t>((1.0f - r) * low + r * high);
}

std::uint64_t VLRewardManager::GetRandomValue(std::uint64_t value, int min, int max) {
    const float r = engine::Random::Current().NextFloat01();
    const auto amount = static_cast<float>(value);
    // With value 100, min 5 and max 20, r = 0 gives 5, r = 1 gives 20 and r = 0.5 gives 12.5, cut
    // to 12. A zero divisor would produce a float that can't be converted to an integer.
    return static_cast<std::uint64_t>((1.0f - r) * amount / static_cast<float>(max) +
                                      r * amount / static_cast<float>(min));
}

std::uint64_t VLRewardManager::GetTotalLikes(std::optional<RewardType> type, float score) const {
    // Kept as its own statement so that this draw comes before the one a random score makes below;
    // the operands of a single + have no fixed order. The point already contains a weighted
    // follower value, and the next line adds another.
    const std::uint64_t point = GetRandomValue(RewardMetas::Likes, type);
    return point + Weighted(GetFollowersValue(type, score, CurrentLevel));
}

std::int32_t VLRewardManager::GetFakeLikes(RewardType type) const {
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    // The minimum is taken in 64 bits before narrowing, so a total above 2147483647 is stored as
    // that limit instead of wrapping.
    return static_cast<std::int32_t>(std::min(GetTotalLikes(type, RandomScore), most));
}

}  // namespace vellora
