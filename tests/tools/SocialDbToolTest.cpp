/*
 * Runs the social database tool as a process and checks what it leaves behind. The first test
 * opens each written file through the platform's own database and store classes and gathers the
 * measured player's posts, friends and likes into one record, so that runs with equal and
 * different seeds can be compared. The second gives the tool wrong arguments and then an existing
 * file, and tells the two kinds of failure apart by exit status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ShellCommand.h"
#include "TempDir.h"
#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/socialservice/SocialStore.h"

namespace {

using testsupport::ShellCommand;

ShellCommand::Result SocialDb(const std::string& arguments) {
    return ShellCommand::Run(ShellCommand::Quoted(VELLORA_SOCIALDB) + " " + arguments);
}

// The row ids of every page of `query` as `viewer` sees it.
std::vector<std::string> AllIds(platform::SocialStore& store, const platform::ActivitiesQuery& query,
                                std::int64_t viewer) {
    std::vector<std::string> ids;
    std::string cursor;
    // Each page hands over the cursor for the next one. The guard ends the loop after 100 pages of
    // 50, or 5000 entries, should lastPage never come; the 200 timeline posts expected below need
    // only a few pages.
    for (int guard = 0; guard < 100; ++guard) {
        auto page = store.Activities(query, viewer, 50, cursor);
        for (const auto& activity : page.entries) ids.push_back(activity.id);
        if (page.lastPage) break;
        cursor = page.nextCursor;
    }
    return ids;
}

struct Written {
    std::string playerId;
    std::vector<std::string> timeline;  // the player's and friends' posts, newest first
    std::vector<std::string> own;
    int friends = 0;
    int activities = 0;
    int likes = 0;
};

Written Read(const std::filesystem::path& file, const std::string& printed) {
    platform::ServicesDatabase db(file);
    platform::SocialStore store(db, {});
    Written written;
    // The first line the tool prints is the measured player's id. The store turns it into the
    // number that the queries take as the viewer.
    written.playerId = printed.substr(0, printed.find('\n'));
    const std::int64_t player = store.NumOf(written.playerId);
    written.timeline = AllIds(store, platform::ActivitiesQuery::Timeline(), player);
    written.own = AllIds(store, platform::ActivitiesQuery::UserFeed(written.playerId), player);
    written.friends = store.FriendsCount(player);
    // Counts the rows of the whole table, whoever posted them, while the likes below are summed
    // over the timeline posts alone.
    auto count = db.Prepare("SELECT COUNT(*) FROM social_activities");
    count.Step();
    written.activities = count.Int(0);
    for (const auto& id : written.timeline) written.likes += store.ReactionsCount(id);
    return written;
}

TEST(SocialDbTool, WritesTheMeasuredPlayersPostsSpreadOverTheHistory) {
    testsupport::TempDir dir;
    auto run = SocialDb("--activities 2000 --seed 7 --out " + ShellCommand::Quoted(dir / "a.db"));
    ASSERT_EQ(run.status, 0) << run.output;
    const Written a = Read(dir / "a.db", run.output);
    EXPECT_EQ(a.activities, 2000);
    EXPECT_EQ(a.friends, 20);
    // Of these 200 posts 40 are the player's own, which leaves 160 for the 20 friends. The 600
    // likes come to three a post on average.
    EXPECT_EQ(a.timeline.size(), 200u);
    EXPECT_EQ(a.own.size(), 40u);
    EXPECT_EQ(a.likes, 600);
    // Spread over the whole history: the newest near its end, the oldest near its start (ids count up from 1).
    EXPECT_GT(std::stoi(a.timeline.front()), 1500);
    EXPECT_LT(std::stoi(a.timeline.back()), 500);

    // The seed decides where the posts fall.
    run = SocialDb("--activities 2000 --seed 7 --out " + ShellCommand::Quoted(dir / "b.db"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Read(dir / "b.db", run.output).timeline, a.timeline);
    // The options also stand in another order here, which the tool has to accept.
    run = SocialDb("--out " + ShellCommand::Quoted(dir / "c.db") + " --activities 2000 --seed 8");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(Read(dir / "c.db", run.output).timeline, a.timeline);
}

TEST(SocialDbTool, BadUseExits2AndAnExistingFileIsLeftAlone) {
    testsupport::TempDir dir;
    const std::string out = " --out " + ShellCommand::Quoted(dir / "s.db");
    // 199 lies just below the smallest count allowed, and 2e3 must be refused as a whole, not read
    // as the 2 it starts with.
    const std::pair<std::string, std::string> mistakes[] = {
        {"", "--activities and --out are needed"},
        {"--activities 500", "--activities and --out are needed"},
        {"--activities 199" + out, "--activities must be from 200"},
        {"--activities 2e3" + out, "--activities needs a whole number, not \"2e3\""},
        {"--activities -5" + out, "needs a whole number"},
        {"--activities 500 --out", "--out needs a value"},
        {"--activities 500 --colour red" + out, "unknown option \"--colour\""},
    };
    for (const auto& [arguments, message] : mistakes) {
        auto run = SocialDb(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("usage: vellora-socialdb"), std::string::npos);
    }
    // Looked at once, after all the mistakes: four of them name this file, and none may have
    // created it.
    EXPECT_FALSE(std::filesystem::exists(dir / "s.db"));

    std::ofstream(dir / "s.db") << "mine";
    auto run = SocialDb("--activities 300" + out);
    // Status 1 is for a well-formed call that could not be carried out, where bad arguments gave
    // 2. The text is read back because a message alone would not prove that the file was left as
    // it was.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("exists already"), std::string::npos) << run.output;
    std::ifstream kept(dir / "s.db");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "mine");
}

}  // namespace
