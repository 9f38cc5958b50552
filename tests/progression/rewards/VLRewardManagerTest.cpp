/*
 * Checks how a reward type, a score and a level turn into followers and silver, and how these feed
 * the likes, comments and other end values of a post. Some calls take the level as an argument;
 * others work it out from the player's follower count, which the tests set first. A scripted float
 * source replaces chance, and its count of draws shows whether a call used it. Scripted values are
 * consumed in order, so the order of calls in a test matters.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "ScriptedFloats.h"
#include "ServicesScope.h"
#include "core/save/VLPlayerData.h"
#include "engine/Random.h"
#include "progression/rewards/VLRewardManager.h"

namespace {

using namespace vellora;
using Type = RewardType;
using Metas = RewardMetas;

class VLRewardManagerTest : public ::testing::Test {
protected:
    testsupport::ServicesScope scope;
    std::shared_ptr<testsupport::ScriptedFloats> random =
        scope.Use<engine::Random>(std::make_shared<testsupport::ScriptedFloats>());
    VLPlayerData player;
    // Bound to player, which must therefore be declared above it.
    VLRewardManager rewards{player};
};

// One point on the curves: followers is compared with GetFollowersValue and coins with
// GetSilverValue.
struct CurveCase {
    Type type;
    int level;
    float score;
    int followers;
    int coins;
};

// The curves' values at both ends of levels 1 and 15, and the halves that round to the even neighbour.
TEST_F(VLRewardManagerTest, CurvesGiveTheirEndsAndRoundHalvesToEven) {
    // At score 0, MemeV0 silver climbs evenly from 30 at level 1 to 135 at level 15, or 7.5 a
    // level. Level 2 thus gives 37.5 and level 4 gives 52.5, the halves that go to 38 and 52.
    const CurveCase cases[] = {
        {Type::MemeV0, 1, 0.0f, 22, 30},
        {Type::MemeV0, 1, 1.0f, 30, 34},
        {Type::MemeV0, 15, 0.0f, 106, 135},
        {Type::MemeV0, 15, 1.0f, 156, 153},
        {Type::FoodV1, 1, 0.0f, 27, 0},
        {Type::FoodV1, 15, 1.0f, 175, 0},
        {Type::FoodV0, 1, 0.0f, 22, 330},
        {Type::FoodV0, 15, 1.0f, 156, 1802},
        {Type::DressupV0, 1, 1.0f, 30, 43},
        {Type::DressupV0, 15, 0.0f, 106, 133},
        {Type::DressupV1, 1, 0.0f, 27, 432},
        {Type::TravelV1, 15, 1.0f, 175, 2240},
        {Type::DressupV2, 1, 1.0f, 124, 1323},
        {Type::TravelV2, 15, 0.0f, 500, 5197},
        {Type::DressupV3, 1, 0.0f, 189, 1858},
        {Type::TravelV3, 15, 1.0f, 1030, 9386},
        {Type::DressupV4, 1, 1.0f, 325, 3240},
        {Type::TravelV4, 15, 0.0f, 1250, 12000},
        {Type::MemeV2, 15, 1.0f, 600, 0},
        {Type::MemeV3, 1, 1.0f, 218, 0},
        {Type::FoodV4, 1, 0.0f, 270, 0},
        {Type::DressupV4, 15, 1.0f, 1515, 13320},
        // 52.5 → 52 and 37.5 → 38; 1382.5 → 1382.
        {Type::MemeV0, 4, 0.0f, 40, 52},
        {Type::MemeV0, 2, 0.0f, 28, 38},
        {Type::TravelV4, 15, 0.5f, 1382, 12660},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", level " << c.level << ", score "
                                        << c.score);
        EXPECT_EQ(rewards.GetFollowersValue(c.type, c.score, c.level), c.followers);
        EXPECT_EQ(rewards.GetSilverValue(c.type, c.score, c.level), c.coins);
    }
    // Scores from 0 to 1 are used as given, so chance plays no part.
    EXPECT_EQ(random->draws, 0);
}

TEST_F(VLRewardManagerTest, TypesWithoutAValueGiveZero) {
    for (Type type : {Type::TravelV0, Type::MemeV1, Type::FoodV3, Type::NoReward}) {
        EXPECT_EQ(rewards.GetSilverValue(type, 1.0f, 15), 0) << static_cast<int>(type);
    }
    // A missing or unknown type gives 0 here and does not throw.
    EXPECT_EQ(rewards.GetFollowersValue(Type::NoReward, 1.0f, 15), 0);
    EXPECT_EQ(rewards.GetFollowersValue(static_cast<Type>(-1), 1.0f, 15), 0);
    EXPECT_EQ(rewards.GetFollowersValue(std::nullopt, 1.0f, 15), 0);
    EXPECT_EQ(rewards.GetSilverValue(std::nullopt, 1.0f, 15), 0);
}

TEST_F(VLRewardManagerTest, AScoreNearMinusOneIsDrawnAndOthersAreUsedAsTheyAre) {
    // A score this close to -1 asks for a draw, with a margin between 0.04 and 0.06. The drawn 1.0
    // becomes the score and gives 30, the top of the level 1 curve.
    for (float near : {-1.04f, -0.96f, -1.0f}) {
        random->floats = {1.0f};
        EXPECT_EQ(rewards.GetFollowersValue(Type::MemeV0, near, 1), 30) << near;
    }
    EXPECT_EQ(random->draws, 3);
    // 22 + 8 × -1.06 = 13.52 and 22 + 8 × -0.94 = 14.48: below the score-0 end, and nothing drawn.
    EXPECT_EQ(rewards.GetFollowersValue(Type::MemeV0, -1.06f, 1), 14);
    EXPECT_EQ(rewards.GetFollowersValue(Type::MemeV0, -0.94f, 1), 14);
    EXPECT_EQ(random->draws, 3);
    // A missing type still takes its draw, as the score is resolved first.
    EXPECT_EQ(rewards.GetSilverValue(std::nullopt), 0);
    EXPECT_EQ(random->draws, 4);
}

TEST_F(VLRewardManagerTest, EndValuesAtTheFollowersLevel) {
    player.follower(10000);  // level 3
    // A likes end is a share of the follower count plus twice the follower value at that end:
    // 10000 / 20 + 2 × 41 = 582 at the low end and 10000 / 5 + 2 × 55 = 2110 at the high one.
    EXPECT_EQ(rewards.GetEndValue(Metas::Likes, Type::DressupV1, false), 582u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Likes, Type::DressupV1, true), 2110u);
    // Comments use smaller shares with the same addition: 10000 / 50 + 82 = 282 and 10000 / 20 +
    // 110 = 610.
    EXPECT_EQ(rewards.GetEndValue(Metas::Comments, Type::DressupV1, false), 282u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Comments, Type::DressupV1, true), 610u);
    // Twice the follower value of 55, with no share of the follower count.
    EXPECT_EQ(rewards.GetEndValue(Metas::Followers, Type::DressupV1, true), 110u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Silver, Type::DressupV1, false), 1312u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Silver, Type::DressupV1, true), 1504u);
    // No reward: the follower-count quotients alone.
    EXPECT_EQ(rewards.GetEndValue(Metas::Likes, Type::NoReward, false), 500u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Likes, std::nullopt, true), 2000u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Silver, Type::NoReward, true), 0u);

    EXPECT_EQ(rewards.GetEndValue(Metas::Gold, Type::FoodV0, false), 1u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Gold, Type::FoodV0, true), 2u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Gold, Type::MemeV0, true), 2u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Gold, Type::DressupV0, false), 0u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Gold, Type::DressupV0, true), 0u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Gold, std::nullopt, true), 0u);

    // A missing or unknown meta throws, unlike a missing reward type, which merely adds nothing.
    EXPECT_THROW(rewards.GetEndValue(std::nullopt, Type::MemeV0, true), std::out_of_range);
    EXPECT_THROW(rewards.GetEndValue(static_cast<Metas>(5), Type::MemeV0, true), std::out_of_range);
    EXPECT_EQ(random->draws, 0);
}

TEST_F(VLRewardManagerTest, WithoutFollowersTheLikesEndsAreTwiceTheFollowerValues) {
    // A new player has no followers, so the share is 0 and the level 1 curve applies, from 270 to
    // 325.
    EXPECT_EQ(rewards.GetEndValue(Metas::Likes, Type::MemeV4, false), 2u * 270u);
    EXPECT_EQ(rewards.GetEndValue(Metas::Comments, Type::MemeV4, true), 2u * 325u);
}

TEST_F(VLRewardManagerTest, RandomPointsLieBetweenTheEnds) {
    player.follower(10000);
    random->floats = {0.25f};
    EXPECT_EQ(rewards.GetRandomValue(Metas::Likes, Type::DressupV1), 964u);  // 0.75 × 582 + 0.25 × 2110
    EXPECT_EQ(random->draws, 1);
    // Between 1000 / 5 and 1000 / 2.
    random->floats = {0.0f, 1.0f, 0.5f};
    // The larger divisor sets the low end. The function is static, yet it draws from the shared
    // source, so the fixture's script governs it too.
    EXPECT_EQ(VLRewardManager::GetRandomValue(1000, 2, 5), 200u);
    EXPECT_EQ(VLRewardManager::GetRandomValue(1000, 2, 5), 500u);
    EXPECT_EQ(VLRewardManager::GetRandomValue(1000, 2, 5), 350u);
}

TEST_F(VLRewardManagerTest, APostsLikesDrawThePointBeforeTheScore) {
    player.follower(10000);
    // The order shows in the sum: 582 + 110 = 692 here, whereas drawing the score first would give
    // 2110 + 82 = 2192.
    random->floats = {0.0f, 1.0f};  // the point at the low end, then the highest score
    EXPECT_EQ(rewards.GetTotalLikes(Type::DressupV1, VLRewardManager::RandomScore), 582u + 2u * 55u);
    // A given score leaves the point as the one draw.
    random->floats = {0.0f};
    EXPECT_EQ(rewards.GetTotalLikes(Type::DressupV1, 0.0f), 582u + 2u * 41u);
}

TEST_F(VLRewardManagerTest, FakeLikesFitTheRecordAtTheLargestFollowerCount) {
    player.follower(UINT64_MAX);  // kept as the largest 32-bit count
    random->floats = {1.0f, 1.0f};
    const std::int32_t likes = rewards.GetFakeLikes(Type::TravelV4);
    // 4294967295 / 5 + 2 × 1515, then 2 × 1515 again: in float, as the point is computed.
    EXPECT_EQ(likes, static_cast<std::int32_t>(static_cast<float>(858993459u + 3030u)) + 3030);
    EXPECT_GT(likes, 0);
}

}  // namespace
