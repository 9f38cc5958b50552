/*
 * Writes integer and text lists under a settings key, checks the exact string that lands in the
 * store, and reads the list back. The value starts with Base64 whose first byte is the list's
 * type; a text list adds a bar and the joined texts. The fixture puts an in-memory store behind
 * the settings, so tests can look at raw values, plant damaged ones or have writes refused. Logged
 * errors are compared word for word.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ServicesScope.h"
#include "core/util/ArraySettings.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"

namespace vellora {
namespace {

using testsupport::LogCapture;

class ArraySettingsTest : public ::testing::Test {
protected:
    // scope is declared before store because the initialiser of store calls it; swapping the two
    // would use scope before it is constructed.
    testsupport::ServicesScope scope;
    std::shared_ptr<platform::MemorySettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
};

TEST_F(ArraySettingsTest, IntegerListsAreStoredInTheirExactBase64Form) {
    const struct {
        std::vector<std::int32_t> values;
        const char* stored;
    } cases[] = {
        {{1, -2}, "AQEAAAD+////"},
        {{}, "AQ=="},
        {{INT32_MIN, INT32_MAX, 0}, "AQAAAID///9/AAAAAA=="},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ArraySettings::SetIntArray("gameDataDressDetails0", c.values));
        EXPECT_EQ(store->GetString("gameDataDressDetails0"), c.stored);
        EXPECT_EQ(ArraySettings::GetIntArray("gameDataDressDetails0"), c.values) << c.stored;
    }
}

// The header holds one length per entry, so the texts need no separator between them. That is why
// a text may contain a bar itself: Base64 has none, so the first bar ends the header and later
// ones are data.
TEST_F(ArraySettingsTest, TextListsAreStoredInTheirExactForm) {
    const struct {
        std::vector<std::string> values;
        const char* stored;
    } cases[] = {
        {{"ab", "", "c"}, "AwIAAQ==|abc"},
        {{}, "Aw==|"},
        {{"a|b", "|"}, "AwMB|a|b|"},
        // Lengths count UTF-16 code units: é and Ж one each, the emoji two.
        {{"é", "😀", "Ж!"}, "AwECAg==|é😀Ж!"},
        // A byte that is not UTF-8 counts as one.
        {{"\xff\xfe", "a"}, "AwIB|\xff\xfe" "a"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ArraySettings::SetStringArray("galleryCommentsArray0", c.values));
        EXPECT_EQ(store->GetString("galleryCommentsArray0"), c.stored);
        EXPECT_EQ(ArraySettings::GetStringArray("galleryCommentsArray0"), c.values) << c.stored;
    }
}

TEST_F(ArraySettingsTest, AnEntryLongerThan255IsRefusedAndThePreviousValueStays) {
    ASSERT_TRUE(ArraySettings::SetStringArray("FoodPostTaggedUsers", {"kept"}));
    // One emoji is two UTF-16 units but four UTF-8 bytes: 127 of them and the x make 254 + 1 = 255
    // units in 509 bytes. A limit counted in bytes would refuse this entry.
    std::string emoji = "😀";
    std::string longest;
    for (int i = 0; i < 127; ++i) longest += emoji;
    longest += "x";  // 255 units

    // The first list opens with a valid entry, so one long entry must refuse the whole list, not
    // just itself.
    const std::vector<std::string> tooLong[] = {{"ok", std::string(256, 'x')}, {longest + "y"}};
    for (const auto& values : tooLong) {
        LogCapture log;
        EXPECT_FALSE(ArraySettings::SetStringArray("FoodPostTaggedUsers", values));
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"Strings cannot be longer than 255 characters when setting FoodPostTaggedUsers"});
        EXPECT_EQ(ArraySettings::GetStringArray("FoodPostTaggedUsers"), std::vector<std::string>{"kept"});
    }
    const std::vector<std::string> fits[] = {{std::string(255, 'x')}, {longest}};
    for (const auto& values : fits) {
        EXPECT_TRUE(ArraySettings::SetStringArray("FoodPostTaggedUsers", values));
        EXPECT_EQ(ArraySettings::GetStringArray("FoodPostTaggedUsers"), values);
    }
}

TEST_F(ArraySettingsTest, AbsentKeysReadAsEmptyListsWithoutAnError) {
    LogCapture log;
    EXPECT_TRUE(ArraySettings::GetIntArray("missing").empty());
    EXPECT_TRUE(ArraySettings::GetStringArray("missing").empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(store->HasKey("missing"));
}

// The messages show the order of the checks: size comes before type. A text-list header followed
// by one byte is corrupt, since 1 is not a multiple of 4, while the same type byte followed by
// four bytes passes the size check and is reported as the wrong type.
TEST_F(ArraySettingsTest, DamagedIntegerListsLogAndReadAsEmpty) {
    const struct {
        const char* stored;
        const char* error;
    } cases[] = {
        {"AwI=", "Corrupt preference file for k"},          // 03 02: a text-list header; 1 is not a multiple of 4
        {"AwAAAAA=", "k is not a Int32 array"},             // 03 00 00 00 00
        {"AQEAAA==", "Corrupt preference file for k"},      // a truncated integer
        {"AwIAAQ==|abc", "Corrupt preference file for k"},  // a text list
        {"not base64", "Corrupt preference file for k"},
        {"AR==", "Corrupt preference file for k"},          // not the canonical form of 01
        {"", "Corrupt preference file for k"},
    };
    for (const auto& c : cases) {
        store->SetString("k", c.stored);
        LogCapture log;
        EXPECT_TRUE(ArraySettings::GetIntArray("k").empty()) << c.stored;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error}) << c.stored;
    }
}

// The lengths are checked against the text that follows the bar: 1 and 2 need 3 units where ab has
// only 2, and a length of 1 would split the emoji, which takes 2.
TEST_F(ArraySettingsTest, DamagedTextListsLogAndReadAsEmpty) {
    const struct {
        const char* stored;
        const char* error;
    } cases[] = {
        {"Aw==", "Corrupt preference file for k"},     // no bar
        {"AwE|a", "Corrupt preference file for k"},    // bar at index 3
        {"|Aw==", "Corrupt preference file for k"},
        {"AQ==|", "k is not a string array"},          // an integer list's type byte
        {"AQEAAAD+////|", "k is not a string array"},
        {"AwM=|ab", "Corrupt preference file for k"},  // an entry of 3 with 2 left
        {"AwEC|ab", "Corrupt preference file for k"},  // entries of 1 and 2 with 2 left
        {"AwE=|😀", "Corrupt preference file for k"},  // the entry would end inside the emoji
        {"A*==|a", "Corrupt preference file for k"},   // not Base64 before the bar
        {"Aw=|=|", "Corrupt preference file for k"},
    };
    for (const auto& c : cases) {
        store->SetString("k", c.stored);
        LogCapture log;
        EXPECT_TRUE(ArraySettings::GetStringArray("k").empty()) << c.stored;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error}) << c.stored;
    }
}

TEST_F(ArraySettingsTest, TextAfterTheLastEntryIsIgnored) {
    // Lengths 1 and 1 take a and b. The cd left over is no error, unlike a text that is too short.
    store->SetString("k", "AwEB|abcd");
    EXPECT_EQ(ArraySettings::GetStringArray("k"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ArraySettingsTest, AKeyOfAnotherKindReadsAsADamagedList) {
    // The key exists, so this counts as damage and not as absence: an absent key would log
    // nothing.
    store->SetInt("k", 5);
    LogCapture log;
    EXPECT_TRUE(ArraySettings::GetIntArray("k").empty());
    EXPECT_TRUE(ArraySettings::GetStringArray("k").empty());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Corrupt preference file for k", "Corrupt preference file for k"}));
}

TEST_F(ArraySettingsTest, ARefusedWriteReturnsFalseAndKeepsThePreviousList) {
    ArraySettings::SetIntArray("ints", {7});
    ArraySettings::SetStringArray("texts", {"seven"});
    // Each of the two calls below must use up one refusal. If the first tried the store twice, the
    // second would be let through and replace seven.
    store->RefuseNextWrites(2);
    LogCapture log;
    EXPECT_FALSE(ArraySettings::SetIntArray("ints", {8}));
    EXPECT_FALSE(ArraySettings::SetStringArray("texts", {"eight"}));
    EXPECT_EQ(ArraySettings::GetIntArray("ints"), std::vector<std::int32_t>{7});
    EXPECT_EQ(ArraySettings::GetStringArray("texts"), std::vector<std::string>{"seven"});
}

}  // namespace
}  // namespace vellora
