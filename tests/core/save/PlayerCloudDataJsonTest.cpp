/*
 * Pins down the JSON form of a player record in both directions: ToJson and Print write it, and
 * Parse gives back either a record or the reason for refusing the text. A filled record has to
 * survive the way through its own printed text. With takes a new record and replaces a single
 * member, so a date-time or a broken rule is tried on its own. A manual clock two hours ahead of
 * UTC is registered for each test, because local date-times are written and read with the device's
 * offset.
 */
#include "core/save/PlayerCloudDataJson.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "engine/Clock.h"

namespace vellora {
namespace {

constexpr std::int64_t Hour = 3600;

class PlayerCloudDataJsonTest : public ::testing::Test {
protected:
    // The text of a new record with one member's value replaced.
    static std::string With(const std::string& member, const nlohmann::ordered_json& value) {
        // Assigning to a member that is already there keeps its place in the ordered object, so
        // the text differs from a new record's in that one value.
        nlohmann::ordered_json json = PlayerCloudDataJson::ToJson(PlayerCloudData{});
        json[member] = value;
        return json.dump();
    }

    // Declared before clock, whose initializer registers the manual clock through it; members are
    // initialized in the order of their declaration.
    testsupport::ServicesScope scope;
    std::shared_ptr<engine::ManualClock> clock =
        scope.Use<engine::Clock>(std::make_shared<engine::ManualClock>(engine::Clock::UnixEpochTicks, 2 * Hour));
};

TEST_F(PlayerCloudDataJsonTest, ANewRecordIsEveryFieldInOrder) {
    nlohmann::ordered_json json = PlayerCloudDataJson::ToJson(PlayerCloudData{});
    // Ends the test when the counts differ, because the loop below takes one entry of Fields() for
    // each JSON member.
    ASSERT_EQ(json.size(), PlayerCloudData::FieldCount);
    std::size_t i = 0;
    for (const auto& [key, value] : json.items()) EXPECT_EQ(key, PlayerCloudData::Fields()[i++].name);
    std::string text = PlayerCloudDataJson::Print(PlayerCloudData{}, false);
    EXPECT_TRUE(text.starts_with(R"({"playerName":"Guest","bio":"","playerLastLevel":1,"username":"guest","avatarNumber":1,)"));
    EXPECT_NE(text.find(R"("unlockedAchievements":null,"achievementDates":null,"pendingAchievements":null,)"), std::string::npos);
    EXPECT_TRUE(PlayerCloudDataJson::Print(PlayerCloudData{}, true).starts_with("{\n    \"playerName\": \"Guest\",\n"));
}

TEST_F(PlayerCloudDataJsonTest, AFilledRecordReadsBackFromItsText) {
    PlayerCloudData record;
    record.playerName = "Zo\u00eb \U0001F389 \"quoted\"\n";
    // A missing text has to come back as missing, not as an empty one.
    record.lastLogin.reset();
    // Credit is unsigned, so -250 wraps to 4294967296 - 250 = 4294967046, and the JSON has to show
    // that number.
    record.credit = static_cast<std::uint32_t>(-250);
    record.storyProgress = -3;
    record.unlockedAchievements = std::vector<std::int32_t>{-1, 2};
    // Covers the three endings of a date-time: Z for Utc, the clock's +02:00 for Local and none
    // for Unspecified. A tick is a ten-millionth of a second, so 5000000 ticks print as .5, while
    // 1234567 ticks need all seven digits.
    record.achievementDates = std::map<std::int32_t, SavedDateTime>{
        {-5, {SavedDateTime::MaxTicks, DateTimeKind::Unspecified}},
        {1, {639028223991234567, DateTimeKind::Utc}},
        {2, {638456688005000000, DateTimeKind::Local}},
        {3, {0, DateTimeKind::Unspecified}},
    };
    record.pendingAchievements = std::vector<AchievementInfo>{{7, "1767225600"}, {8, std::nullopt}};
    record.bestShots = std::vector<BestShotPost>{{"gold", 4000000000u}, {std::nullopt, 0}};

    nlohmann::ordered_json json = PlayerCloudDataJson::ToJson(record);
    EXPECT_EQ(json["credit"], 4294967046u);
    EXPECT_EQ(json["achievementDates"].dump(),
              R"({"-5":"9999-12-31T23:59:59.9999999","1":"2025-12-31T23:59:59.1234567Z",)"
              R"("2":"2024-03-10T12:00:00.5+02:00","3":"0001-01-01T00:00:00"})");
    EXPECT_EQ(json["pendingAchievements"].dump(), R"([{"id":7,"date":"1767225600"},{"id":8,"date":null}])");
    EXPECT_EQ(json["bestShots"].dump(), R"([{"id":"gold","likes":4000000000},{"id":null,"likes":0}])");

    PlayerCloudDataJson::Parsed parsed = PlayerCloudDataJson::Parse(PlayerCloudDataJson::Print(record, true));
    ASSERT_TRUE(parsed.record) << parsed.error;
    EXPECT_TRUE(*parsed.record == record);
}

TEST_F(PlayerCloudDataJsonTest, DateTimesOfAnotherOffsetBecomeThisDevicesLocalTime) {
    auto parsed = PlayerCloudDataJson::Parse(With("achievementDates", {{"4", "2024-03-10T12:00:00-01:30"}}));
    ASSERT_TRUE(parsed.record) << parsed.error;
    SavedDateTime moment = parsed.record->achievementDates->at(4);
    EXPECT_EQ(moment.kind, DateTimeKind::Local);
    // 12:00 at -01:30 is 13:30 UTC, and this clock's two hours make it 15:30, so three and a half
    // hours are added to the ticks of 12:00.
    EXPECT_EQ(moment.ticks, 638456688000000000 + (3 * Hour + 30 * 60) * engine::Clock::TicksPerSecond);  // 15:30 here
}

TEST_F(PlayerCloudDataJsonTest, TextsThatAreNotSuchARecordAreRefusedWithAReason) {
    std::string valid = PlayerCloudDataJson::Print(PlayerCloudData{}, false);
    nlohmann::ordered_json missing = PlayerCloudDataJson::ToJson(PlayerCloudData{});
    missing.erase("credit");
    nlohmann::ordered_json extra = PlayerCloudDataJson::ToJson(PlayerCloudData{});
    extra["coins"] = 1;
    struct Case {
        std::string text;
        // A piece of the expected message, searched for in the whole, so it may leave out the
        // range or the path.
        const char* error;
    };
    // Numbers are tried one step outside their range. The id 4294967296 would turn into 0 if it
    // were cut to 32 bits, and "1" and "01" are different JSON keys for the same id. Eight
    // decimals are finer than a tick, and midnight of the first day at +03:00 lies three hours
    // before the first tick in UTC.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "the record: expected an object"},
        {missing.dump(), "missing member \"credit\""},
        {extra.dump(), "unknown member \"coins\""},
        {With("credit", -1), "credit: expected a whole number from 0 to 4294967295"},
        {With("credit", 4294967296), "credit: expected a whole number"},
        {With("credit", 1.5), "credit: expected a whole number"},
        {With("storyProgress", 2147483648), "storyProgress: expected a whole number from -2147483648 to 2147483647"},
        {With("storyProgress", -2147483649), "storyProgress: expected a whole number"},
        {With("isVerified", 1), "isVerified: expected true or false"},
        {With("playerName", 5), "playerName: expected a text or null"},
        {With("unlockedAchievements", {1, "2"}), "unlockedAchievements[1]: expected a whole number"},
        {With("unlockedAchievements", {{"a", 1}}), "unlockedAchievements: expected an array or null"},
        {With("achievementDates", {{"x", "2024-03-10T12:00:00Z"}}), "\"x\" is not a 32-bit id"},
        {With("achievementDates", {{"4294967296", "2024-03-10T12:00:00Z"}}), "is not a 32-bit id"},
        {With("achievementDates", {{"1", "2024-02-30T00:00:00Z"}}), "achievementDates.1: expected an ISO 8601 date-time"},
        {With("achievementDates", {{"1", "2024-03-10 12:00:00"}}), "expected an ISO 8601 date-time"},
        {With("achievementDates", {{"1", "2024-03-10T12:00:00.12345678Z"}}), "expected an ISO 8601 date-time"},
        {With("achievementDates", {{"1", "0001-01-01T00:00:00+03:00"}}), "expected an ISO 8601 date-time"},
        {With("achievementDates", {{"1", 5}}), "expected an ISO 8601 date-time"},
        {With("achievementDates", {{"1", "2024-03-10T12:00:00Z"}, {"01", "2024-03-10T12:00:00Z"}}), "the id 01 appears twice"},
        {With("pendingAchievements", {{{"id", 1}}}), "pendingAchievements[0]: missing member \"date\""},
        {With("bestShots", {{{"id", "a"}, {"likes", 1}, {"rank", 1}}}), "bestShots[0]: unknown member \"rank\""},
        {With("bestShots", {{{"id", "a"}, {"likes", -1}}}), "bestShots[0].likes: expected a whole number"},
    };
    // The unchanged record has to be accepted, or the refusals below could come from something
    // else in it.
    ASSERT_TRUE(PlayerCloudDataJson::Parse(valid).record);
    for (const Case& c : cases) {
        auto parsed = PlayerCloudDataJson::Parse(c.text);
        EXPECT_FALSE(parsed.record) << c.text;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << "\n" << parsed.error;
    }
}

}  // namespace
}  // namespace vellora
