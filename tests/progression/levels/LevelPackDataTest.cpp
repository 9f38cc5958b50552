/*
 * Checks the level-pack record from both sides: the shipped data file must load with its tuned
 * values, and damaged files must be refused. The second test builds each broken JSON text from one
 * small valid pack, writes it to a temporary folder and loads it. A refusal counts when it is a
 * DataError whose text names the fault.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/data/DataError.h"
#include "core/data/DataFolder.h"
#include "progression/levels/LevelPackData.h"

namespace vellora {
namespace {

TEST(LevelPackDataTest, TheShippedPacksRiseAndCostTheirTuningPrices) {
    const LevelPackData data = LevelPackData::Load(DataFolder::Find() / LevelPackData::DataFile);
    // Two days in milliseconds: 2 * 86,400,000 = 172,800,000.
    EXPECT_EQ(data.WindowMs(), 172'800'000u);
    EXPECT_EQ(data.MinimumLevelPackLevel, 2);
    // An assertion rather than an expectation, since the loop below indexes four entries and must
    // not run on a shorter list.
    ASSERT_EQ(data.levelPackStructs.size(), 4u);
    const float prices[] = {0.99f, 4.99f, 9.99f, 24.99f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(data.levelPackStructs[i].Cost, prices[i]) << i;
        // The first pack has no predecessor, and i - 1 would wrap around for an unsigned zero.
        if (i > 0) {
            EXPECT_GT(data.levelPackStructs[i].NormalCurrency, data.levelPackStructs[i - 1].NormalCurrency) << i;
            EXPECT_GT(data.levelPackStructs[i].PremiumCurrency, data.levelPackStructs[i - 1].PremiumCurrency) << i;
        }
    }
}

TEST(LevelPackDataTest, AFileThatIsNoSuchRecordIsRefusedNamingTheFault) {
    const std::string pack = R"({"NormalCurrency": 1, "PremiumCurrency": 1, "RewardType": 16})";
    // Four copies make a list of accepted length, so the later cases fail for their own fault and
    // not for the count.
    const std::string four = pack + "," + pack + "," + pack + "," + pack;
    const struct {
        std::string json;
        std::string fault;
    } cases[] = {
        {R"({"levelPackStructs": [)" + pack + R"(], "MinimumLevelPackLevel": 2, "levelPackDays": 2,
            "levelPackHours": 0, "levelPackMinutes": 0, "levelPackSeconds": 0})", "levelPackStructs"},
        {R"({"levelPackStructs": [)" + four + R"(], "MinimumLevelPackLevel": 2, "levelPackDays": 0,
            "levelPackHours": 0, "levelPackMinutes": 0, "levelPackSeconds": 0})", "window is empty"},
        {R"({"levelPackStructs": [)" + four.substr(0, four.size() - 3) + R"(15}], "MinimumLevelPackLevel": 2,
            "levelPackDays": 2, "levelPackHours": 0, "levelPackMinutes": 0, "levelPackSeconds": 0})", "RewardType"},
    };
    testsupport::TempDir dir;
    for (const auto& each : cases) {
        const auto file = dir.Path() / "LevelPackData.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file. Truncating drops the previous case's text.
        std::ofstream(file, std::ios::trunc) << each.json;
        try {
            LevelPackData::Load(file);
            // Reached when Load returns without throwing. An exception of another type is not
            // caught below and fails the test too.
            ADD_FAILURE() << "loaded: " << each.json;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(each.fault), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace vellora
