/*
 * Checks gold and follower rewards looked up by level, post kind and tier, the mapping between
 * reward types and kind-tier pairs, and the weighted draw of verified comment tiers. The manager
 * tests run on a hand-made row for level 3, chosen through the player's last level, so another
 * level stands for a missing row. Separate tests load the project's own tables and check that
 * amounts rise, and feed faulty tables to the loader to compare whole error messages.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScriptedFloats.h"
#include "ServicesScope.h"
#include "TempDir.h"
#include "core/data/DataError.h"
#include "core/data/DataFolder.h"
#include "core/save/VLPlayerData.h"
#include "engine/Random.h"
#include "progression/rewards/PostReward.h"
#include "progression/rewards/RewardManager.h"

namespace {

using namespace vellora;

// A row whose amounts tell kind and tier apart: 100 × (kind + 1) + tier.
MiniGameRewardStruct TellingRow(float multiplier) {
    MiniGameRewardStruct row;
    // The multiplier counts tenths: 15 boosts by 1.5 and 20 by 2.0.
    row.RewardMultiplier = multiplier;
    for (int tier = 0; tier < 5; ++tier) {
        const auto at = static_cast<std::size_t>(tier);
        row.DressupRewards[at] = 100 + tier;
        row.MemeRewards[at] = 200 + tier;
        row.TravelRewards[at] = 300 + tier;
        row.FoodRewards[at] = 400 + tier;
    }
    return row;
}

class RewardManagerTest : public ::testing::Test {
protected:
    RewardManagerTest() {
        // The manager keeps a pointer to the fixture's player, which is declared before it and so
        // outlives it.
        manager.playerData = &player;
        // Gold and followers get different multipliers, so a boost taken from the wrong table
        // shows up in the amounts.
        manager.goldRewardData.baseRewardList[3] = TellingRow(15.0f);
        manager.followersRewardData.baseRewardList[3] = TellingRow(20.0f);
        // An odd 7 leaves a half when boosted by 1.5, and the zeros show that rounding up does not
        // make something out of nothing.
        manager.followersRewardData.baseRewardList[3].MemeRewards = {7, 0, 7, 0, 0};
        player.PlayerLastLevel(3);
    }

    testsupport::ServicesScope scope;
    std::shared_ptr<testsupport::ScriptedFloats> random =
        scope.Use<engine::Random>(std::make_shared<testsupport::ScriptedFloats>());
    VLPlayerData player;
    RewardManager manager;
};

TEST_F(RewardManagerTest, EveryRewardTypeIsItsKindAndTier) {
    const UserPostType kindsInOrder[] = {UserPostType::meme, UserPostType::food, UserPostType::dressup,
                                         UserPostType::travel};
    // Four kinds of five tiers make twenty types. Value 13 is kindsInOrder[2], dressup, at tier 13
    // % 5 = 3. The kinds come in another order here than the hundreds in TellingRow, so one order
    // cannot stand in for the other.
    for (int value = 0; value < 20; ++value) {
        SCOPED_TRACE(value);
        const auto type = static_cast<RewardType>(value);
        const PostReward expected{kindsInOrder[value / 5], value % 5};
        EXPECT_EQ(PostReward::From(type), expected);
        EXPECT_EQ(expected.Type(), type);
        EXPECT_EQ(manager.GetGoldRewardForPost(type), manager.GetGoldRewardForPost(expected.kind, expected.tier));
        EXPECT_EQ(manager.GetFollowersForPost(type), manager.GetFollowersForPost(expected.kind, expected.tier));
    }
    // Fixed amounts are needed as well, because the loop would also pass if both overloads were
    // wrong in the same way.
    EXPECT_EQ(manager.GetGoldRewardForPost(RewardType::TravelV3), 303);
    EXPECT_EQ(manager.GetGoldRewardForPost(RewardType::MemeV0), 200);
    EXPECT_EQ(manager.GetFollowersForPost(RewardType::FoodV4), 404);

    EXPECT_FALSE(PostReward::From(RewardType::NoReward));
    // Without a bound on the tier, meme tier 5 would become 0 × 5 + 5 = 5, which is food tier 0.
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_FALSE((PostReward{UserPostType::meme, 5}.Type()));
    EXPECT_FALSE((PostReward{static_cast<UserPostType>(4), 0}.Type()));
    // A value that is no reward type throws here, whereas a bad kind or tier given directly pays 0
    // and logs an error.
    EXPECT_THROW(manager.GetGoldRewardForPost(RewardType::NoReward), std::out_of_range);
    EXPECT_THROW(manager.GetFollowersForPost(static_cast<RewardType>(-1)), std::out_of_range);
}

TEST_F(RewardManagerTest, BoostsRoundUp) {
    // × 1.5: 7 → 10.5 → 11, 0 stays 0; 101 → 151.5 → 152.
    EXPECT_EQ(manager.followersRewardData.GetReward(3, UserPostType::meme, 0, true), 14);  // × 2.0
    // At 2.0 the 7 gives an exact 14 and rounding never shows; at 1.5 it gives 10.5, which does.
    manager.followersRewardData.baseRewardList[3].RewardMultiplier = 15.0f;
    EXPECT_EQ(manager.followersRewardData.GetReward(3, UserPostType::meme, 0, true), 11);
    EXPECT_EQ(manager.followersRewardData.GetReward(3, UserPostType::meme, 1, true), 0);
    EXPECT_EQ(manager.GetBoostedGoldRewardForPost(UserPostType::dressup, 1), 152);
    EXPECT_EQ(manager.GetGoldRewardForPost(UserPostType::dressup, 1), 101);
}

TEST_F(RewardManagerTest, BoostedFollowersByTier) {
    // The last argument is the post's own amount and counts at tier 0 alone. There zero or less
    // pays 0, without falling back on the table's 7; at tier 2 the table decides and even 999 is
    // ignored.
    EXPECT_EQ(manager.GetBoostedFollowersForPost(UserPostType::meme, 0, 0), 0);
    EXPECT_EQ(manager.GetBoostedFollowersForPost(UserPostType::meme, 0, -5), 0);
    EXPECT_EQ(manager.GetBoostedFollowersForPost(UserPostType::meme, 0, 7), 14);  // the post's amount, × 2.0
    EXPECT_EQ(manager.GetBoostedFollowersForPost(UserPostType::meme, 2, 0), 14);  // the table's 7, × 2.0
    EXPECT_EQ(manager.GetBoostedFollowersForPost(UserPostType::meme, 2, 999), 14);
    EXPECT_EQ(manager.GetBoostedFollowersForPost(UserPostType::meme, -1, 7), 0);
}

TEST_F(RewardManagerTest, WhatTheTablesLackPaysZeroAndIsLogged) {
    {
        // Captured in a block of its own, so these three errors are not counted among those of the
        // missing level below.
        testsupport::LogCapture log;
        EXPECT_EQ(manager.GetGoldRewardForPost(UserPostType::meme, 5), 0);
        EXPECT_EQ(manager.GetFollowersForPost(UserPostType::meme, -1), 0);
        EXPECT_EQ(manager.GetGoldRewardForPost(static_cast<UserPostType>(4), 0), 0);
        EXPECT_EQ(log.Errors().size(), 3u);
    }
    player.PlayerLastLevel(4);  // no row
    testsupport::LogCapture log;
    EXPECT_EQ(manager.GetGoldRewardForPost(RewardType::TravelV3), 0);
    EXPECT_EQ(manager.GetFollowersForPost(UserPostType::food, 0), 0);
    EXPECT_EQ(manager.GetBoostedGoldRewardForPost(UserPostType::food, 0), 0);
    EXPECT_EQ(manager.GetBoostedFollowersForPost(UserPostType::food, 2, 0), 0);
    // Even with the post's own amount of 50, the boost needs the level's row for its multiplier,
    // so a missing row pays 0.
    EXPECT_EQ(manager.GetBoostedFollowersForPost(UserPostType::food, 0, 50), 0);
    ASSERT_EQ(log.Errors().size(), 5u);
    EXPECT_NE(log.Errors().front().find("level 4"), std::string::npos) << log.Errors().front();
}

// One draw and the tier it must give at two player levels. They differ in the top band alone,
// which gives tier 4 at level 5 but is held to tier 3 at level 4.
struct TierCase {
    float draw;  // uniform in [0, 1): the running weight sum it reaches chooses the tier
    int tierAtLevel4;
    int tierAtLevel5;
};

// The draws sit in pairs just below and above each running sum. On a scale of 100, 0.7459 is
// 74.59, under 74.6, and gives tier 0, while 0.7461 is 74.61 and gives tier 1.
TEST_F(RewardManagerTest, VerifiedCommentTiersAtTheirBandEdges) {
    // Running sums 74.6, 96.1, 98.0, 99.6, 100.
    const TierCase cases[] = {
        {0.0f, 0, 0},    {0.7459f, 0, 0}, {0.7461f, 1, 1}, {0.9609f, 1, 1}, {0.9611f, 2, 2},
        {0.9799f, 2, 2}, {0.9801f, 3, 3}, {0.9959f, 3, 3}, {0.9961f, 3, 4}, {0.99999f, 3, 4},
    };
    for (const TierCase& c : cases) {
        // One value for each of the two calls below; a script that has run out yields 0, which
        // would look like tier 0.
        random->floats = {c.draw, c.draw};
        player.PlayerLastLevel(4);
        EXPECT_EQ(manager.GetVerifiedCommentsCount(), c.tierAtLevel4) << c.draw;
        player.PlayerLastLevel(5);
        EXPECT_EQ(manager.GetVerifiedCommentsCount(), c.tierAtLevel5) << c.draw;
    }
}

// --- The tables as the data holds them.

std::filesystem::path ShippedTable(const char* file) {
    return DataFolder::Find() / file;
}

TEST(RewardTablesTest, ShippedTablesHoldEveryLevelRisingWithTierAndLevel) {
    const auto gold = MiniGameRewardBase::Load<GoldRewardData>(ShippedTable(GoldRewardData::DataFile));
    const auto followers = MiniGameRewardBase::Load<FollowersRewardData>(ShippedTable(FollowersRewardData::DataFile));
    // The casts give both pointers the base type, without which the braced list would have no
    // single element type.
    for (const MiniGameRewardBase* table :
         {static_cast<const MiniGameRewardBase*>(&gold), static_cast<const MiniGameRewardBase*>(&followers)}) {
        // With 15 rows and at() finding each level from 1 to 15, there is no room for a stray
        // level.
        ASSERT_EQ(table->baseRewardList.size(), 15u);
        for (int level = 1; level <= 15; ++level) {
            const MiniGameRewardStruct& row = table->baseRewardList.at(level);
            EXPECT_EQ(row.RewardMultiplier, 15.0f);
            for (UserPostType kind :
                 {UserPostType::dressup, UserPostType::meme, UserPostType::travel, UserPostType::food}) {
                for (int tier = 0; tier < 5; ++tier) {
                    SCOPED_TRACE(testing::Message()
                                 << "level " << level << ", kind " << static_cast<int>(kind) << ", tier " << tier);
                    // Dereferencing relies on the amount being there: at(level) has already shown
                    // that the row exists, and the loops stay within the known kinds and tiers.
                    // Passing false asks for the unboosted amount.
                    const int amount = *table->GetReward(level, kind, tier, false);
                    EXPECT_GT(amount, 0);
                    if (tier > 0) {
                        EXPECT_GT(amount, *table->GetReward(level, kind, tier - 1, false));
                    }
                    // Level 1 has no row below it to compare with.
                    if (level > 1) {
                        EXPECT_GT(amount, *table->GetReward(level - 1, kind, tier, false));
                    }
                }
            }
        }
    }
}

// Writes one table text at a time to a temporary file, loads it as gold data and hands back the
// error message. The helpers build an otherwise valid table, so a test can place one fault in it
// and know what the message must be about.
class RewardTableFaultTest : public ::testing::Test {
protected:
    // The message of the DataError that loading `text` throws, or "no fault".
    std::string FaultOf(const std::string& text) {
        const auto file = dir / "GoldRewardData.json";
        std::ofstream(file, std::ios::binary) << text;
        try {
            MiniGameRewardBase::Load<GoldRewardData>(file);
        } catch (const DataError& error) {
            return error.what();
        }
        return "no fault";
    }

    // A table of levels 1 to 15, with `firstRow` in place of the row of level 1.
    static std::string Table(const std::string& firstRow) {
        std::string rows = firstRow;
        for (int level = 2; level <= 15; ++level) rows += ", " + Row(level);
        return R"({"baseRewardList": [)" + rows + "]}";
    }
    // Just the level and the meme list can be changed; the other lists stay valid, so they cannot
    // cause a fault of their own.
    static std::string Row(int level, const std::string& meme = "[1, 2, 3, 4, 5]") {
        return R"({"level": )" + std::to_string(level) + R"(, "RewardMultiplier": 15, "DressupRewards": [1, 2, 3, 4, 5],
                   "MemeRewards": )" +
               meme + R"(, "FoodRewards": [1, 2, 3, 4, 5], "TravelRewards": [1, 2, 3, 4, 5]})";
    }

    testsupport::TempDir dir;
};

TEST_F(RewardTableFaultTest, FaultsNameTheFileAndTheEntry) {
    EXPECT_EQ(FaultOf(Table(Row(1))), "no fault");
    const std::string file = (dir / "GoldRewardData.json").string();
    // Rows are counted from 0 and levels from 1, so the row of level 1 is entry 0.
    EXPECT_EQ(FaultOf(Table(Row(1, "[1, 2, 3, 4]"))),
              file + ": baseRewardList[0].MemeRewards: has 4 entries, fewer than 5");
    EXPECT_EQ(FaultOf(Table(Row(1, "[1, 2, -3, 4, 5]"))),
              file + ": baseRewardList[0].MemeRewards[2]: -3 is less than 0");
    // The first row claims level 2, so the generated row of level 2, at entry 1, is the one
    // reported as a duplicate.
    EXPECT_EQ(FaultOf(Table(Row(2))), file + ": baseRewardList[1].level: level 2 has a row already");
    // This table lacks level 1 too, but the range of a row's level is reported ahead of missing
    // levels.
    EXPECT_EQ(FaultOf(Table(Row(16))), file + ": baseRewardList[0].level: 16 is more than 15");
    // Levels 2 to 15 are all absent, and the message names the lowest.
    EXPECT_EQ(FaultOf(R"({"baseRewardList": [)" + Row(1) + "]}"), file + ": baseRewardList: no row for level 2");
}

}  // namespace
