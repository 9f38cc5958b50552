/*
 * Checks the developer commands of GameTesting, which change a player's level, currencies and
 * followers and print the record. The fixture gives the component a player with known values, so a
 * test can tell a refused command, which leaves them alone and logs why, from one that was carried
 * out. Level and followers are tied together: setting the level also sets a follower count that
 * yields it.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "core/services/Global.h"
#include "TestEngine.h"
#include "core/devtools/GameTesting.h"
#include "core/save/VLPlayerData.h"

namespace vellora {
namespace {

class GameTestingTest : public testsupport::EngineTest {
protected:
    GameTestingTest() {
        Global::SetDebug(true);  // as in a run with the developer tools
        testing = &TestScene().CreateRoot("Testing").AddComponent<GameTesting>();
        testing->playerData = &player;
        // Level 3 and 12345 followers are the marks the refusal tests look for afterwards.
        player.PlayerLastLevel(3);
        player.follower(12345);
    }

    VLPlayerData player;
    GameTesting* testing = nullptr;
};

TEST_F(GameTestingTest, ALevelOutsideOneToFifteenIsRefusedAndChangesNothing) {
    // 16 and 0 lie just outside the two ends of the range, and -3 shows that a negative level gets
    // the same answer as 0.
    const struct {
        int level;
        const char* error;
    } cases[] = {
        {16, "Vellora Doesn't support level over: 15"},
        {0, "Vellora Doesn't support level under: 1"},
        {-3, "Vellora Doesn't support level under: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        testsupport::LogCapture log;
        testing->ChangeUserLevel(c.level);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], c.error);
        EXPECT_EQ(player.PlayerLastLevel(), 3);
        EXPECT_EQ(player.follower(), 12345u);
    }
}

// The followers set are one past the least of the level, so the level they give is the level set (one past the
// next level's threshold would give the level above, and the bar's "more to go" would fall below zero).
TEST_F(GameTestingTest, ALevelSetsFollowersThatGiveThatLevel) {
    const struct {
        int level;
        // Each count is the level's threshold plus one: 3000 + 1 for level 2, 30000 + 1 for level
        // 5.
        std::uint64_t followers;
    } cases[] = {{1, 1}, {2, 3001}, {5, 30001}, {15, 50000001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        testsupport::LogCapture log;
        testing->ChangeUserLevel(c.level);
        EXPECT_EQ(player.PlayerLastLevel(), c.level);
        EXPECT_EQ(player.follower(), c.followers);
        // The level set and the level the player data works out have to agree.
        EXPECT_EQ(player.GetPlayerLevel(), c.level);
        EXPECT_TRUE(log.Contains("[GAME DEBUG] Changed player level to " + std::to_string(c.level) +
                                 " and followers to " + std::to_string(c.followers)));
    }
}

TEST_F(GameTestingTest, NumbersAreSetThroughThePlayerDataAndANegativeFollowerCountIsRefused) {
    testsupport::LogCapture log;
    testing->UpdateCreditCount(700);
    testing->UpdatePremiumCreditCount(45);
    // The follower count is unsigned in the player data, so -1 has to be refused before it is
    // converted, or it would become a huge number.
    testing->UpdateFollowersCount(-1);
    EXPECT_EQ(player.NormalCurrency(), 700);
    EXPECT_EQ(player.PremiumCurrency(), 45);
    EXPECT_EQ(player.follower(), 12345u);
    EXPECT_TRUE(log.Contains("Vellora Doesn't support a follower count under 0: -1"));
    // 5000000000 is above the 32-bit maximum and must stop there; wrapping round would leave
    // 705032704.
    testing->UpdateFollowersCount(5000000000);
    // The record counts followers in 32 bits.
    EXPECT_TRUE(log.Contains("[GAME DEBUG] Changed player followers count to 4294967295"));
}

TEST_F(GameTestingTest, TheRecordIsPrintedAsJsonThatReadsBack) {
    testsupport::LogCapture log;
    testing->PrintCloudData(true);
    ASSERT_FALSE(log.Lines().empty());
    // The whole last log line has to be JSON: a prefix in front of it would make the parse throw
    // and fail the test.
    const nlohmann::json printed = nlohmann::json::parse(log.Lines().back().text);
    EXPECT_EQ(printed.at("followers"), 12345);
    EXPECT_NE(log.Lines().back().text.find("\n    \""), std::string::npos);  // indented
}

}  // namespace
}  // namespace vellora
