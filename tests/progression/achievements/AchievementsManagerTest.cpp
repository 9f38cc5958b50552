/*
 * Feeds achievement files, player counters and saved lists to the shared AchievementsManager and
 * checks what it keeps, matches and parses. A file passes through UpdateAchievements, which
 * replaces achievementsDB when the version is higher, and Open reads the kept copy back from a
 * device folder. The matcher tests change the fixture's player between calls, so their steps
 * depend on order.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/save/VLPlayerData.h"
#include "engine/DateTime.h"
#include "platform/standinkit/DeviceFile.h"
#include "progression/achievements/AchievementsManager.h"
#include "shell/ShellServicesFixture.h"

namespace vellora {
namespace {

class AchievementsManagerTest : public testing::ShellServicesTest {
protected:
    AchievementsManagerTest() {
        manager = &AchievementsManager::Instance();
        // The manager is reached through Instance(), so it has to be pointed at this test's own
        // player before counters are read.
        manager->playerData = &player;
    }

    // The id defaults to 1, so a file built with another id shows by its ID which of two files was
    // kept.
    static std::string File(int version, int id = 1) {
        return R"({"achievement_version": )" + std::to_string(version) +
               R"(, "achievements": [{"ID": )" + std::to_string(id) +
               R"(, "name": "First", "type": 3, "qualifiers": {"followers_count": 1000}}]})";
    }

    VLPlayerData player;
    AchievementsManager* manager = nullptr;
    testsupport::TempDir device;
};

TEST_F(AchievementsManagerTest, OnlyAHigherVersionReplacesTheKeptFileAndHostileOnesAreRefusedWhole) {
    // With none kept, even the default "{}" (version 0) is newer.
    EXPECT_TRUE(manager->UpdateAchievements("{}"));
    EXPECT_EQ(manager->achievementsDB->achievement_version, 0);
    EXPECT_TRUE(manager->UpdateAchievements(File(3)));
    EXPECT_FALSE(manager->UpdateAchievements("{}"));
    // An equal version is not higher: 3 against 3 is refused, and the ID below stays 1, not 9.
    EXPECT_FALSE(manager->UpdateAchievements(File(3, 9)));
    EXPECT_EQ(manager->achievementsDB->achievements.at(0).ID, 1);

    // A numeric 9 would beat the kept 3, so in those entries the shape or size must be what
    // refuses the file. 4294967296 is 2^32, one more than 32 unsigned bits hold, and the last text
    // is over MaxBytes because its date string alone is that long.
    const std::vector<std::string> refused = {
        "[]",
        "not json",
        R"({"achievement_version": "9"})",
        R"({"achievement_version": 9, "achievements": {}})",
        R"({"achievement_version": 9, "achievements": [{"ID": 2, "qualifiers": {"likes_count": -1}}]})",
        R"({"achievement_version": 9, "achievements": [{"ID": 2, "qualifiers": {"likes_count": 4294967296}}]})",
        R"({"achievement_version": 9, "achievements": [{"ID": 2, "qualifiers": []}]})",
        R"({"achievement_version": 9, "achievements": [7]})",
        R"({"achievement_version": 9, "last_updated": ")" + std::string(AchievementFileWrapper::MaxBytes, 'x') + "\"}",
    };
    for (const std::string& json : refused) {
        EXPECT_FALSE(manager->UpdateAchievements(json)) << json.substr(0, 80);
        EXPECT_EQ(manager->achievementsDB->achievement_version, 3) << json.substr(0, 80);
    }
    // The refused 9s leave no trace in the version check: 4 still counts as newer than the kept 3.
    EXPECT_TRUE(manager->UpdateAchievements(File(4, 2)));
    EXPECT_EQ(manager->achievementsDB->achievements.at(0).ID, 2);
}

TEST_F(AchievementsManagerTest, TheKeptFileSurvivesARestartAndADamagedOneIsSetAside) {
    manager->Open(device.Path());
    ASSERT_TRUE(manager->UpdateAchievements(File(5)));
    // A copy by value, since the reset below drops the original before the comparison.
    const AchievementFileWrapper kept = *manager->achievementsDB;
    EXPECT_EQ(kept.achievements.at(0).qualifiers.followers_count, 1000u);
    EXPECT_EQ(kept.achievements.at(0).qualifiers.likes_count, AchievementQualifiers::NotSet);

    // With the memory emptied, the second Open has to get the data back from the device folder.
    manager->achievementsDB.reset();
    manager->Open(device.Path());
    ASSERT_TRUE(manager->achievementsDB);
    EXPECT_EQ(*manager->achievementsDB, kept);

    platform::DeviceFile::Write(device.Path() / AchievementsManager::KeptFileName, "{broken");
    manager->achievementsDB.reset();
    manager->Open(device.Path());
    EXPECT_FALSE(manager->achievementsDB);
    EXPECT_TRUE(std::filesystem::exists(device.Path() / "achievements.json.damaged-1"));
}

TEST_F(AchievementsManagerTest, TheMatcherComparesTheSetQualifiersWithTheCounters) {
    const engine::DateTime today = engine::DateTime::FromUnixSeconds(1'700'000'000);  // 14 Nov 2023
    AchievementQualifiers social;
    social.followers_count = 1000;
    AchievementQualifiers misc;
    misc.avatar_change_count = 2;
    misc.is_verified = true;
    AchievementQualifiers login;
    login.login_count = 3;
    // Equal to the moment passed in as today, so this case shows that the bound itself still
    // matches.
    login.login_before_date = "1700000000";
    AchievementQualifiers special;
    // Today is 22:13:20 UTC; 10,000 seconds earlier is 19:26:40 on the same date.
    special.special_login_date = "1699990000";  // the same day, earlier
    AchievementQualifiers past;
    past.login_before_date = "1699000000";
    AchievementQualifiers broken;
    broken.special_login_date = "soon";
    AchievementQualifiers complex = social;
    complex.avatar_change_count = 2;
    complex.is_verified = true;

    player.follower(999);
    player.LoginCount(3);
    struct Case {
        const char* what;
        AchievementType type;
        // Held by reference, so a case sees its qualifiers as they are when the matcher is called;
        // complex must not change before both loops are done. The temporary of the all-unset case
        // lives as long as the array.
        const AchievementQualifiers& q;
        bool before, after;  // at 999 followers unverified, then at 1,000 verified with two avatar changes
    };
    const Case cases[] = {
        {"social", AchievementType::Social, social, false, true},
        {"all unset", AchievementType::Social, AchievementQualifiers{}, true, true},
        {"misc", AchievementType::Misc, misc, false, true},
        {"login at most its count, before its date", AchievementType::Login, login, true, true},
        {"special day", AchievementType::Login, special, true, true},
        {"date passed", AchievementType::Login, past, false, false},
        {"date not a number", AchievementType::Login, broken, false, false},
        {"complex", AchievementType::Complex, complex, false, true},
        {"unknown kind", static_cast<AchievementType>(42), social, true, true},
    };
    for (const Case& each : cases) EXPECT_EQ(manager->MatchQualifiers(each.type, each.q, today), each.before) << each.what;
    player.follower(1000);
    player.AvatarNumber(1);
    player.AvatarNumber(2);
    player.IsVerified(true);
    for (const Case& each : cases) EXPECT_EQ(manager->MatchQualifiers(each.type, each.q, today), each.after) << each.what;

    // A complex one fails as soon as one kind fails: here the login count is past its qualifier.
    player.LoginCount(4);
    // A login count of 4 does not matter while complex leaves login_count unset; once that is 3,
    // the match fails because 4 is more than 3.
    EXPECT_TRUE(manager->MatchQualifiers(AchievementType::Complex, complex, today));
    complex.login_count = 3;
    EXPECT_FALSE(manager->MatchQualifiers(AchievementType::Complex, complex, today));
}

TEST_F(AchievementsManagerTest, TheSavedListsComeBack) {
    EXPECT_EQ(AchievementsManager::StringifyUnlockedAchievements({3, 7}), "[ 3, 7 ]");
    EXPECT_EQ(AchievementsManager::StringifyUnlockedAchievements({}), "[]");
    EXPECT_EQ(AchievementsManager::ParseUnlockedAchievements("[ 3, 7 ]"), (std::vector<std::int32_t>{3, 7}));
    // Entries that are no number or do not fit 32 signed bits are dropped singly; the rest keep
    // their order.
    EXPECT_EQ(AchievementsManager::ParseUnlockedAchievements("[1, x, 99999999999, 4]"), (std::vector<std::int32_t>{1, 4}));
    EXPECT_TRUE(AchievementsManager::ParseUnlockedAchievements("[]").empty());

    // The comma and quotes would break a writer that does not escape or a reader that splits at
    // commas.
    const std::map<std::int32_t, std::string> dates{{3, "1700000000"}, {7, "a, \"quoted\" date"}};
    EXPECT_EQ(AchievementsManager::ParseAchievementDates(AchievementsManager::StringifyAchievementDates(dates)), dates);
    // Just 5 survives: x is no numeric key, and 6 has a number where a string is due.
    EXPECT_EQ(AchievementsManager::ParseAchievementDates(R"({"5": "ok", "x": "no", "6": 6})"),
              (std::map<std::int32_t, std::string>{{5, "ok"}}));
    EXPECT_TRUE(AchievementsManager::ParseAchievementDates("[broken").empty());
}

TEST_F(AchievementsManagerTest, ChangesOfThePlayerRequestScansThatOnlyQueueAfterTheFirst) {
    Frames(1);
    player.bio("one");           // the first request runs the scan
    player.NormalCurrency(5);    // two more
    player.follower(10);
    // The first request stays in the count: 1 + 2 = 3.
    EXPECT_EQ(manager->QueuedScans(), 3);
}

}  // namespace
}  // namespace vellora
