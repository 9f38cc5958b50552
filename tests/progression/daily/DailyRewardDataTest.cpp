/*
 * Loads daily reward boards from JSON and checks that the shipped one has the expected shape and
 * that unusable ones throw DataError. The small builders nest a tile in a group and groups in a
 * board, so a bad case differs from the good one in a single respect.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/data/DataError.h"
#include "progression/daily/DailyRewardData.h"

namespace vellora {
namespace {

std::string Group(const std::string& tile) { return R"({"rewardItems": [)" + tile + "]}"; }

const std::string Tile =
    R"({"minRewardPremiumAmount": 1, "maxRewardPremiumAmount": 5, "minRewardNormalAmount": 10, "maxRewardNormalAmount": 50})";

std::string Board(int hours, int groups, const std::string& tile = Tile) {
    std::string text = R"({"hours": )" + std::to_string(hours) + R"(, "minutes": 0, "rewardGroups": [)";
    // The separator goes before each group but the first, so the array has no trailing comma.
    for (int g = 0; g < groups; ++g) text += (g ? ", " : "") + Group(tile);
    return text + "]}";
}

TEST(DailyRewardDataTest, TheShippedBoardHasFourRisingGroupsThatAlwaysPayMoney) {
    const DailyRewardData data =
        DailyRewardData::Load(std::string(VELLORA_SOURCE_DIR) + "/data/" + DailyRewardData::DataFile);
    EXPECT_EQ(data.hours, 24);
    EXPECT_EQ(data.minutes, 0);
    ASSERT_EQ(data.rewardGroups.size(), 4u);
    for (std::size_t g = 0; g < 4; ++g) {
        ASSERT_EQ(data.rewardGroups[g].size(), 3u);
        // A minimum of 1 premium means that no draw between minimum and maximum can come out as
        // zero.
        for (const auto& tile : data.rewardGroups[g]) EXPECT_GE(tile.minRewardPremiumAmount, 1);
        if (g > 0) {
            // Compares the first tile of a group with the last tile of the group before it.
            EXPECT_GT(data.rewardGroups[g].front().minRewardNormalAmount, data.rewardGroups[g - 1].back().minRewardNormalAmount);
        }
    }
}

TEST(DailyRewardDataTest, ABoardThatCannotRunIsRefusedWhenLoaded) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "board.json";
    // The premium range runs backwards, 5 to 1, while the normal range 0 to 0 is in order.
    const std::string reversed =
        R"({"minRewardPremiumAmount": 5, "maxRewardPremiumAmount": 1, "minRewardNormalAmount": 0, "maxRewardNormalAmount": 0})";
    const struct {
        std::string text;
        bool good;
    } cases[] = {
        {Board(24, 4), true},
        {Board(24, 3), false},       // a period may unlock four groups
        {Board(0, 4), false},        // no period
        {Board(24, 4, reversed), false},
        {R"({"hours": 24, "minutes": 0, "rewardGroups": [{"rewardItems": []}, {"rewardItems": []}, {"rewardItems": []}, {"rewardItems": []}]})", false},
    };
    for (const auto& each : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load opens the file; each round overwrites the last.
        std::ofstream(file) << each.text;
        if (each.good) {
            EXPECT_EQ(DailyRewardData::Load(file).rewardGroups.size(), 4u);
        } else {
            EXPECT_THROW(DailyRewardData::Load(file), DataError) << each.text;
        }
    }
}

}  // namespace
}  // namespace vellora
