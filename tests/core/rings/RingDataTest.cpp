/*
 * Tests how ring settings are loaded from JSON, first with the real files and then with faulty
 * ones. StackableItemsData::Load checks a single file, while RingAssets::Load reads the folder and
 * also compares the rings with each other. Both refuse bad data by throwing DataError, whose
 * message must name what is at fault. Faulty files are written to temporary folders, so the real
 * ones are only read.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ManualClockTest.h"
#include "TempDir.h"
#include "core/data/DataError.h"
#include "core/rings/RingAssets.h"

namespace vellora {
namespace {

using Reward = StackableItemsData::RewardType;

// Points at the real files in the source tree, so an edit to that data is tested here as well.
const std::filesystem::path RingsFolder = std::filesystem::path(VELLORA_SOURCE_DIR) / "data/rings";

class RingDataTest : public testsupport::ManualClockTest {};

TEST_F(RingDataTest, TheBoardsRingsEachRemindOfTheirOwnGameAndThePremiumRingStartsItself) {
    const RingAssets rings = RingAssets::Load(RingsFolder);
    // The prefixes do not follow the names of the rings: meme has QuestCycle and food has Timer.
    // They are written out so that a change to one, or a swap between two, is noticed.
    EXPECT_EQ(rings.dressUp->uniquePrefNamingString, "Game");
    EXPECT_EQ(rings.meme->uniquePrefNamingString, "QuestCycle");
    EXPECT_EQ(rings.food->uniquePrefNamingString, "Timer");
    EXPECT_EQ(rings.travel->uniquePrefNamingString, "SubscriptionVerifiedReward");
    EXPECT_EQ(rings.premium->uniquePrefNamingString, "SubscriptionRandomPremiumReward");
    for (const auto& ring : rings.All()) {
        SCOPED_TRACE(ring->uniquePrefNamingString);
        EXPECT_EQ(ring->maxCapacity, 4);
        EXPECT_TRUE(ring->autoAdjust);
        // The default type needs a row of its own with a time above zero.
        EXPECT_GT(ring->GetTotalWaitTime(static_cast<int>(ring->DefaultRunningSystemType)), 0u);
    }
    EXPECT_TRUE(rings.premium->autoStart);
    EXPECT_TRUE(rings.premium->autoAdd);
    EXPECT_FALSE(rings.meme->autoStart) << "a game's ring waits for the game to be played";
    // The dress-up rewards add their events by this type.
    EXPECT_EQ(rings.dressUp->DefaultRunningSystemType, Reward::GameReward);
}

TEST_F(RingDataTest, AFaultyRingFileIsRefusedNamingFileAndEntry) {
    // The fields the cases share, all of them correct, so that only the entry a case breaks can be
    // the reason for the refusal. The case without slots writes its own, because maxCapacity is
    // among them.
    const std::string valid = R"("maxCapacity": 4, "autoStart": false, "autoAdd": false, "autoAdjust": true)";
    // A fault inside a list is named with its index counted from 0, so rewardWaitTime[1] is the
    // second row. The unknown type also comes with an empty list, yet the message must name the
    // type.
    const struct {
        const char* what;
        std::string text;
        const char* named;
    } cases[] = {
        {"no prefix", "{\"uniquePrefNamingString\": \"\", " + valid +
                          R"(, "DefaultRunningSystemType": "GameReward", "rewardWaitTime": [{"type": "GameReward", "days": 0, "hours": 0, "minutes": 1, "seconds": 0}]})",
         "uniquePrefNamingString"},
        {"no row for the default type", "{\"uniquePrefNamingString\": \"A\", " + valid +
                                            R"(, "DefaultRunningSystemType": "GameReward", "rewardWaitTime": [{"type": "QuestReward", "days": 0, "hours": 0, "minutes": 1, "seconds": 0}]})",
         "rewardWaitTime"},
        {"a type twice", "{\"uniquePrefNamingString\": \"A\", " + valid +
                             R"(, "DefaultRunningSystemType": "GameReward", "rewardWaitTime": [{"type": "GameReward", "days": 0, "hours": 0, "minutes": 1, "seconds": 0}, {"type": "GameReward", "days": 0, "hours": 0, "minutes": 2, "seconds": 0}]})",
         "rewardWaitTime[1].type"},
        {"an unknown type", "{\"uniquePrefNamingString\": \"A\", " + valid +
                                R"(, "DefaultRunningSystemType": "Gold", "rewardWaitTime": []})",
         "DefaultRunningSystemType"},
        {"no slots", R"({"uniquePrefNamingString": "A", "maxCapacity": 0, "autoStart": false, "autoAdd": false, "autoAdjust": true, "DefaultRunningSystemType": "GameReward", "rewardWaitTime": [{"type": "GameReward", "days": 0, "hours": 0, "minutes": 1, "seconds": 0}]})",
         "maxCapacity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        // The stream is a temporary that ends with this statement, so the file is written and
        // closed before Load reads it.
        std::ofstream(folder / "ring.json") << c.text;
        // Getting past Load without an exception is recorded as a failure. Only DataError is
        // caught, so an exception of an unrelated type fails the test too.
        try {
            StackableItemsData::Load(folder / "ring.json");
            ADD_FAILURE() << "loaded";
        } catch (const DataError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("ring.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
    }
}

TEST_F(RingDataTest, TwoRingsUnderOnePrefixAreRefused) {
    testsupport::TempDir folder;
    // All five files are copied first, so the folder is complete and a missing file cannot be the
    // reason for the refusal.
    for (const char* name : {"meme.json", "dressup.json", "food.json", "premium.json", "travel.json"}) {
        std::filesystem::copy_file(RingsFolder / name, folder / name);
    }
    // The travel ring now has the contents of the meme ring, and both use the prefix QuestCycle.
    // Without overwrite_existing the copy would fail, as travel.json is already there.
    std::filesystem::copy_file(RingsFolder / "meme.json", folder / "travel.json",
                               std::filesystem::copy_options::overwrite_existing);
    try {
        RingAssets::Load(folder.Path());
        ADD_FAILURE() << "loaded";
    } catch (const DataError& error) {
        const std::string message = error.what();
        // Both files must be named, since the clash can be settled in either of them.
        EXPECT_NE(message.find("travel.json"), std::string::npos) << message;
        EXPECT_NE(message.find("meme.json"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace vellora
