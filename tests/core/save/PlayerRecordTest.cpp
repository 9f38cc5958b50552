#include <gtest/gtest.h>

#include "core/save/PlayerRecord.h"

namespace vellora {
namespace {

TEST(PlayerRecordTest, ChangesMarkTheRunsOneRecordAndAReplacementSwapsItWhole) {
    PlayerRecord& record = PlayerRecord::Current();
    EXPECT_EQ(&record, &PlayerRecord::Current());
    record.Replace(PlayerCloudData{});
    record.ClearChanged();

    record.Change([](PlayerCloudData& data) { data.credit = 5; });
    EXPECT_TRUE(record.Changed());
    EXPECT_EQ(record.Data().credit, 5u);

    // The loaded record takes the place of the one in use, with nothing of the old kept; whether it still
    // needs saving is the save manager's call.
    PlayerCloudData loaded;
    loaded.username = "mia";
    record.Replace(loaded);
    EXPECT_EQ(record.Data(), loaded);
    EXPECT_TRUE(record.Changed());
    record.ClearChanged();
    EXPECT_FALSE(record.Changed());
}

}  // namespace
}  // namespace vellora
