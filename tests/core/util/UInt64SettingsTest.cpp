/*
 * Checks that 64-bit counts and stamps are kept in the settings as decimal text and come back
 * unchanged. Parse is tested by itself; the other tests go through UInt64Settings and compare the
 * result with what the memory store behind it holds. Reading meets three cases here: a valid text,
 * an absent key, and an entry that is no decimal number.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

#include "LogCapture.h"
#include "ServicesScope.h"
#include "core/util/UInt64Settings.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"

namespace vellora {
namespace {

using testsupport::LogCapture;

// Puts a fresh memory store behind platform::Settings for each test. The scope is declared first
// because the store's initialiser calls it, and members are initialised in the order of their
// declaration.
class UInt64SettingsTest : public ::testing::Test {
protected:
    testsupport::ServicesScope scope;
    std::shared_ptr<platform::MemorySettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
};

// The range ends exactly at 18446744073709551615: one more is refused, not wrapped to 0. Leading
// zeros are accepted, so 007 reads as 7, while a sign, space or separator refuses the whole text.
TEST(UInt64SettingsParse, AcceptsOnlyDecimalDigitsWithin64Bits) {
    const struct {
        const char* text;
        std::optional<std::uint64_t> value;
    } cases[] = {
        {"0", 0},
        {"637500000000000000", 637500000000000000ULL},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
        {"007", 7},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,000", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"12abc", std::nullopt},
    };
    // The quotes keep the empty text and the ones with a space readable in a failure message.
    for (const auto& c : cases) EXPECT_EQ(UInt64Settings::Parse(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(UInt64SettingsTest, NumbersAreStoredAsTheirPlainDecimalDigits) {
    ASSERT_TRUE(UInt64Settings::Set("TimeManagerStartTime0", 637500000000000000ULL));
    ASSERT_TRUE(UInt64Settings::Set("galleryTotalLikes0", 0));
    ASSERT_TRUE(UInt64Settings::Set("max", std::numeric_limits<std::uint64_t>::max()));
    EXPECT_EQ(store->GetString("TimeManagerStartTime0"), "637500000000000000");
    EXPECT_EQ(store->GetString("galleryTotalLikes0"), "0");
    EXPECT_EQ(store->GetString("max"), "18446744073709551615");
    EXPECT_EQ(UInt64Settings::Get("TimeManagerStartTime0"), 637500000000000000ULL);
    EXPECT_EQ(UInt64Settings::Get("max"), std::numeric_limits<std::uint64_t>::max());
}

TEST_F(UInt64SettingsTest, AnAbsentCountReadsAsZeroWithoutBeingWritten) {
    EXPECT_EQ(UInt64Settings::Get("galleryTotalComments3"), 0u);
    EXPECT_FALSE(store->HasKey("galleryTotalComments3"));
}

TEST_F(UInt64SettingsTest, AnAbsentStampIsWrittenFirstAndThenRead) {
    EXPECT_EQ(UInt64Settings::GetOrCreate("TimeManagerStartTime2", 0), 0u);
    // Passing "absent" as the default tells a stored "0" from a missing key.
    EXPECT_EQ(store->GetString("TimeManagerStartTime2", "absent"), "0");

    EXPECT_EQ(UInt64Settings::GetOrCreate("LevelPackStartTime", 638000000000000000ULL), 638000000000000000ULL);
    EXPECT_EQ(store->GetString("LevelPackStartTime"), "638000000000000000");

    // A present stamp is only read.
    UInt64Settings::Set("TimeManagerStartTime2", 5);
    EXPECT_EQ(UInt64Settings::GetOrCreate("TimeManagerStartTime2", 0), 5u);
}

TEST_F(UInt64SettingsTest, AStampWhoseFirstWriteIsRefusedReadsAsItsStartingValue) {
    store->RefuseNextWrites(1);
    LogCapture log;
    EXPECT_EQ(UInt64Settings::GetOrCreate("TimeManagerStartTime0", 0), 0u);
    EXPECT_FALSE(store->HasKey("TimeManagerStartTime0"));
}

TEST_F(UInt64SettingsTest, ATextThatIsNotADecimalNumberIsLoggedLeftInPlaceAndReadsAsTheFallback) {
    store->SetString("TimeManagerStartTime1", "-5");
    store->SetInt("questRewardCollected", 3);  // another kind altogether
    LogCapture log;
    // A fallback of 9 shows that the caller's value is returned, not the 0 an absent count reads
    // as.
    EXPECT_EQ(UInt64Settings::Get("TimeManagerStartTime1", 9), 9u);
    // An unreadable text still counts as present, so GetOrCreate does not write its starting value
    // over it.
    EXPECT_EQ(UInt64Settings::GetOrCreate("TimeManagerStartTime1", 0), 0u);
    EXPECT_EQ(UInt64Settings::Get("questRewardCollected"), 0u);
    // One error for each of the three reads above, in their order, so the first one names
    // TimeManagerStartTime1.
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_NE(log.Errors()[0].find("TimeManagerStartTime1"), std::string::npos);
    EXPECT_EQ(store->GetString("TimeManagerStartTime1"), "-5");
    EXPECT_EQ(store->GetInt("questRewardCollected"), 3);
}

}  // namespace
}  // namespace vellora
