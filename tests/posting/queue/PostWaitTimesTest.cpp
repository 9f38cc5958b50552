/*
 * Checks the waits given to each post kind at three points: the values in the data file found
 * through DataFolder, the sum that turns a wait into milliseconds, and the text of the errors for
 * bad data. The first test reads the real data file, so editing that data means editing its
 * expectations too. The last one writes its own JSON into a temporary folder. Both load through
 * PostWaitTimes::Load, which reports a fault by throwing DataError.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/data/DataError.h"
#include "core/data/DataFolder.h"
#include "posting/queue/PostWaitTimes.h"

namespace {

using namespace vellora;

WaitTimeStruct Wait(int days, int hours, int minutes, int seconds) {
    return {days, hours, minutes, seconds};
}

TEST(PostWaitTimesTest, ShippedWaitsAreFixedPerKindWithARowPerLevel) {
    const PostWaitTimes waits = PostWaitTimes::Load(DataFolder::Find() / PostWaitTimes::DataFile);
    EXPECT_TRUE(waits.useStaticWaitTime);
    EXPECT_EQ(waits.staticWaitTimes.ForKind(UserPostType::dressup), Wait(0, 2, 0, 0));
    EXPECT_EQ(waits.staticWaitTimes.ForKind(UserPostType::meme), Wait(0, 0, 30, 0));
    EXPECT_EQ(waits.staticWaitTimes.ForKind(UserPostType::travel), Wait(0, 4, 0, 0));
    EXPECT_EQ(waits.staticWaitTimes.ForKind(UserPostType::food), Wait(0, 1, 0, 0));
    // Post kinds run from 0 to 3, so 4 is the first value past the end and must give no wait
    // instead of another kind's.
    EXPECT_FALSE(waits.staticWaitTimes.ForKind(static_cast<UserPostType>(4)));

    ASSERT_EQ(waits.waitTimeData.LevelWaitTimes.size(), 15u);
    for (int level = 1; level <= 15; ++level) EXPECT_TRUE(waits.waitTimeData.GetWaitTime(level, UserPostType::meme));
    // The table ends at level 15, and a level beyond it gets no wait; the last row is not reused.
    EXPECT_FALSE(waits.waitTimeData.GetWaitTime(16, UserPostType::meme));
    EXPECT_FALSE(waits.waitTimeData.GetWaitTime(1, static_cast<UserPostType>(-1)));
}

TEST(PostWaitTimesTest, WaitsSumInSixtyFourBits) {
    EXPECT_EQ(Wait(1, 2, 3, 4).TotalMilliseconds(), 86'400'000 + 7'200'000 + 180'000 + 4'000);
    // 30 days and a sum whose parts overflow their units stay whole.
    EXPECT_EQ(Wait(30, 0, 0, 0).TotalMilliseconds(), 2'592'000'000);
    // A signed 32-bit count of milliseconds ends at 2,147,483,647, a little under 25 days, so this
    // wait would overflow it.
    EXPECT_GT(Wait(30, 0, 0, 0).TotalMilliseconds(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Wait(0, 25, 70, 90).TotalMilliseconds(), 90'000'000 + 4'200'000 + 90'000);
}

TEST(PostWaitTimesTest, FaultsNameTheFileAndTheEntry) {
    testsupport::TempDir dir;
    const auto file = dir / "PostWaitTimes.json";
    const auto faultOf = [&file](const std::string& rows, const std::string& meme) {
        const std::string wait = R"({"days": 0, "hours": 1, "minutes": 0, "seconds": 0})";
        const std::string kinds = R"("dressupWaitTime": )" + wait + R"(, "memeWaitTime": )" + meme +
                                  R"(, "foodWaitTime": )" + wait + R"(, "travelWaitTime": )" + wait;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load opens the file. Each call overwrites the same file.
        std::ofstream(file, std::ios::binary) << R"({"useStaticWaitTime": true, "staticWaitTimes": {)" + kinds +
                                                     R"(}, "LevelWaitTimes": [)" + rows + "]}";
        try {
            PostWaitTimes::Load(file);
        } catch (const DataError& error) {
            return std::string(error.what());
        }
        return std::string("no fault");
    };
    const std::string good = R"({"days": 0, "hours": 0, "minutes": 30, "seconds": 0})";
    const std::string row = R"({"level": 2, "dressupWaitTime": )" + good + R"(, "memeWaitTime": )" + good +
                            R"(, "foodWaitTime": )" + good + R"(, "travelWaitTime": )" + good + "}";
    EXPECT_EQ(faultOf(row, good), "no fault");
    // The index in the path counts from 0, so the second copy of the row is the one reported.
    EXPECT_EQ(faultOf(row + ", " + row, good), file.string() + ": LevelWaitTimes[1].level: level 2 has a row already");
    EXPECT_EQ(faultOf("", R"({"days": 0, "hours": 0, "minutes": -5, "seconds": 0})"),
              file.string() + ": staticWaitTimes.memeWaitTime.minutes: -5 is less than 0");
}

}  // namespace
