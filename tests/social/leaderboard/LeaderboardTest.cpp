/*
 * Drives the leaderboard screen against a local backend: extra backend clients publish public
 * stats and a follower score, the player's own client loads the board, and the tests read rows,
 * podium and rank card back from the view tree. The fixture starts the backend first and then
 * takes the panel's path, on which the row and text lookups are built. Scores have to be written
 * before the screen is opened, because opening it is what loads the board. Two further checks
 * cover the shortening of large counts and the score sent when the follower count changes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "social/profile/ProfileFixture.h"
#include "core/save/VLPlayerData.h"
#include "core/services/BeamableManager.h"
#include "core/util/StringUtility.h"
#include "engine/ui/Image.h"
#include "platform/backend/LocalBackendService.h"
#include "scenes/boot/GameDataAssets.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/leaderboard/LeaderBoardManager.h"
#include "social/leaderboard/LeaderboardElement.h"
#include "social/profile/ViewUserProfile.h"

namespace vellora {
namespace {

class LeaderboardTest : public testsupport::ProfileFixture {
protected:
    LeaderboardTest() {
        BeamableManager::Instance().Init();
        Seconds(0.5);
        Page = engine->FindObjectOfType<LeaderBoardManager>(true)->GetNode().Path() + "/Content/";
        Rows = Page + "Entries/Content";
    }
    platform::LocalBackendService& Backend() {
        // The cast to a reference throws std::bad_cast if another kind of backend is configured,
        // so a wrong setup fails at once instead of giving a null pointer.
        return dynamic_cast<platform::LocalBackendService&>(*BeamableManager::Instance().backendClient);
    }
    // Another backend player with the public `stats` and the follower `score`.
    void Ranked(const platform::BackendStats& stats, double score) {
        platform::LocalBackendOptions options;
        // The clients share one database file, which is how their scores reach the player's board.
        // Each has its own device folder, so each counts as a separate player; the size is read
        // before the client is added, so the first one gets "backend0".
        options.databaseFile = scope.DataFolder() / "services.db";
        options.deviceFolder = devices / ("backend" + std::to_string(backends.size()));
        auto& other = *backends.emplace_back(std::make_unique<platform::LocalBackendService>(options));
        // ADD_FAILURE marks the test as failed and lets it go on. A fatal FAIL would only leave
        // this lambda, not the test.
        const auto failed = [](const platform::BackendError& error) { ADD_FAILURE() << error.message; };
        other.WhenReady({}, failed);
        // The new client needs frames to become ready before it writes, and the writes need frames
        // of their own before the next client or the screen reads the file.
        Frames(2);
        other.SetStats("public", stats, {}, failed);
        other.SetScore("followers", score, {}, failed);
        Frames(3);
    }
    // The statistics screen, which opens on the leaderboard.
    void Open() {
        VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::GameStatsPanel);
        // The panel change gets time to finish before the leaderboard is shown inside it; the
        // longer wait below leaves room for the board to load and the rows to be built.
        Seconds(0.6);
        platform::Views::Current().Show("MainMenu", "LeaderboardPanel");
        Seconds(1.0);
    }
    // Goes to an unrelated panel, so that the next Open() is a new showing and loads the board
    // again.
    void Leave() {
        VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::UploadPanel);
        Seconds(0.6);
    }
    // The names of the rows shown, top down.
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (const auto& row : At(Rows).Children()) {
            if (row->ActiveSelf()) names.push_back(row->GetComponent<LeaderboardElement>()->userNameText->GetText());
        }
        return names;
    }

    // Owns the extra clients until the test ends. Each sits behind its own pointer, so the
    // reference held in Ranked() stays valid when the vector grows.
    std::vector<std::unique_ptr<platform::LocalBackendService>> backends;
    // Ends in a slash, so child names are appended directly; Rows has none, and its users add the
    // slash themselves.
    std::string Page;
    std::string Rows;
};

// Ranks follow from the scores: rank r gets (16 - r) * 1000, so rank 6 has 10,000 and rank 8 has
// 8,000, and the player's 9,000 falls between them as rank 7. The player is left out of the rows,
// which leaves 14 of the 15 entries, and appears on the rank card instead.
TEST_F(LeaderboardTest, FifteenEntriesWithThePlayerAtRankSevenGiveFourteenRowsThePodiumAndTheOwnRank) {
    // The id must belong to a real user of the social service, because the last step opens that
    // user's profile from the second podium place.
    const std::string friendId = Player("Bea").CurrentUser().id;
    std::vector<std::string> expected;
    for (int rank = 1; rank <= 15; ++rank) {
        if (rank == 7) {
            Backend().SetScore("followers", 9'000.0, {}, {});
            Frames(3);
            continue;
        }
        const std::string alias = "P" + std::to_string(rank);
        Ranked({{"Alias", alias}, {"Level", "4"}, {"Avatar", "2"}, {"Verified", rank == 1 ? "1" : "0"},
                {"GetSocialID", rank == 2 ? friendId : ""}},
               (16 - rank) * 1'000.0);
        // A "Verified" stat of "1" adds the mark after the name, in the row as well as on the
        // podium.
        expected.push_back(rank == 1 ? "P1 <sprite=0>" : alias);
    }
    Open();
    EXPECT_EQ(RowNames(), expected);
    EXPECT_EQ(TextAt(Page + "UserCard/Top/Rank"), "7");
    EXPECT_EQ(TextAt(Page + "Podium/First/Name"), "P1 <sprite=0>");
    EXPECT_EQ(TextAt(Page + "Podium/First/Score"), "15K");
    EXPECT_EQ(TextAt(Page + "Podium/Second/Name"), "P2");
    EXPECT_EQ(TextAt(Page + "Podium/Third/Rank"), "3");
    const LeaderboardElement& row = *At(Rows).Children()[0]->GetComponent<LeaderboardElement>();
    EXPECT_EQ(row.levelText->GetText(), "Level 4");
    // The "Avatar" stat is an index into the icon table, so "2" picks the third icon.
    EXPECT_EQ(row.avatarImage->ArtFile(), GameDataAssets::AvatarIcons().avatarSprite[2]);

    // A second showing rebuilds the rows instead of adding to them.
    Leave();
    Open();
    EXPECT_EQ(RowNames().size(), 14u);

    // A row without a social id does nothing; the second player's opens its profile.
    GameTest::Tap(Rows + "/" + At(Rows).Children()[0]->Name());
    EXPECT_TRUE(Visible("LeaderboardPanel"));
    GameTest::Tap(Page + "Podium/Second", 1.0);
    EXPECT_TRUE(Visible("FriendsProfilePanel"));
    EXPECT_EQ(ViewUserProfile::Instance->ShownUserId(), friendId);
}

// Neither "x" nor "-3" is a usable icon index, so both entries fall back to icon 0. The player
// sets no score here, hence the dashes in place of a rank. The expected order comes from the
// scores, 500 before 300.
TEST_F(LeaderboardTest, StatisticsFromOtherClientsAreCheckedAndAMissingPlayerReadsNoRank) {
    Ranked({{"Avatar", "x"}, {"Level", "2"}}, 500.0);
    Ranked({{"Alias", "<b>Max</b>"}, {"Avatar", "-3"}}, 300.0);
    Open();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{LeaderboardElement::AnonName, StringUtility::EscapeRichText("<b>Max</b>")}))
        << "no alias reads the anonymous name; an alias is escaped";
    const std::string icon0 = GameDataAssets::AvatarIcons().avatarSprite[0];
    EXPECT_EQ(At(Page + "Podium/First/Avatar").GetComponent<engine::Image>()->ArtFile(), icon0);
    EXPECT_EQ(At(Page + "Podium/Second/Avatar").GetComponent<engine::Image>()->ArtFile(), icon0);
    EXPECT_FALSE(Shows(Page + "Podium/Third")) << "two entries fill two places";
    EXPECT_EQ(TextAt(Page + "UserCard/Top/Rank"), "--");
}

TEST_F(LeaderboardTest, NotFoundIsTriedFiveTimesHalfASecondApartAndOtherFailuresEndTheLoad) {
    testsupport::LogCapture log;
    Backend().Control().ClearCalls();
    // Five failures use up all five attempts. With one fewer, the last attempt would succeed and
    // the load would not end in an error.
    Backend().Control().FailNext("GetBoard", 5, "board not found", 404);
    Open();
    Seconds(4.0);
    const auto calls = Backend().Control().CallsOf("GetBoard");
    ASSERT_EQ(calls.size(), 5u);
    // Frames of 1/60 s between the first attempt and the fifth.
    const double waited = static_cast<double>(calls[4].frame - calls[0].frame) / 60.0;
    // Five attempts have four pauses between them: 4 * 0.5 s = 2.0 s. The upper bound leaves less
    // than one further pause for frame rounding.
    EXPECT_GE(waited, 2.0);
    EXPECT_LT(waited, 2.5);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains("board not found"));

    Leave();
    Backend().Control().ClearCalls();
    // Only one failure is queued, so a second attempt would succeed and show up as a second call.
    // A count of one therefore proves that status 500 is not retried.
    Backend().Control().FailNext("GetBoard", 1, "service down", 500);
    Open();
    Seconds(1.0);
    EXPECT_EQ(Backend().Control().CallsOf("GetBoard").size(), 1u);
}

// Both limits are exclusive: exactly 1,000 stays "1000" and exactly 1,000,000 is still counted in
// thousands. Fractions are cut, not rounded, so 999,999 / 1,000 = 999.999 gives "999K".
TEST(BeautifyCountTest, CountsAboveAThousandAndAMillionAreCutToWholeUnits) {
    const std::vector<std::pair<double, std::string>> cases{
        {0, "0"},         {999, "999"},       {1'000, "1000"},           {1'001, "1K"},
        {1'500, "1K"},    {999'999, "999K"},  {1'000'000, "1000K"},      {2'500'000, "2M"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(LeaderboardElement::BeautifyCount(count), text) << count;
}

TEST_F(LeaderboardTest, EveryFollowerChangeSendsTheScoreToTheConfiguredBoard) {
    Backend().Control().ClearCalls();
    // Setting the count is the only trigger here; no screen is opened. One change must give
    // exactly one call, with the score written as a decimal number.
    GameDataAssets::PlayerData().follower(1'234);
    Seconds(0.3);
    const auto calls = Backend().Control().CallsOf("SetScore");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"followers", "1234.0"}));
}

}  // namespace
}  // namespace vellora
