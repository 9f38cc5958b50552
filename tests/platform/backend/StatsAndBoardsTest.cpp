/*
 * Runs player statistics and score boards through LocalBackendService devices, turning the ok and
 * fail callbacks of each call into one result that holds a value or an error. One player writes
 * statistics and another reads them back, which shows who may see each domain. Four players then
 * submit scores, and the board is read from the top, from an offset and under an unknown name.
 * Refusals are told apart by their status numbers.
 */
#include <gtest/gtest.h>

#include "BackendFixture.h"

namespace platform {
namespace {

class StatsAndBoardsTest : public BackendFixture {};

TEST_F(StatsAndBoardsTest, PublicStatisticsAreReadableByEveryoneAndPrivateOnesByTheirOwner) {
    auto& ann = Ready("ann");
    auto& bob = Ready("bob");
    // The alias carries a quote and SQL comment marks and must come back unchanged in the read
    // below, so stored text has to be treated as plain data.
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                    ann.SetStats("public", {{"Alias", "Ann ' OR 1=1 --"}, {"Level", "3"}}, ok, fail);
                }).value);
    // This second write names Level alone, yet the read below still expects Alias. A write merges
    // by key, so Level goes from 3 to 4 and the rest stays.
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { ann.SetStats("public", {{"Level", "4"}}, ok, fail); }).value);
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { ann.SetStats("private", {{"Secret", "s"}}, ok, fail); }).value);

    auto read = [&](LocalBackendService& reader, const std::string& domain) {
        return Await<BackendStats>(
            [&](auto ok, auto fail) { reader.GetStats("client", domain, "player", ann.CurrentUser().id, ok, fail); });
    };
    EXPECT_EQ(read(bob, "public").value, (BackendStats{{"Alias", "Ann ' OR 1=1 --"}, {"Level", "4"}}));
    EXPECT_EQ(read(ann, "private").value, (BackendStats{{"Secret", "s"}}));
    EXPECT_EQ(read(bob, "private").error->status, 403);

    struct Case {
        std::string access, domain, type;
        std::int64_t user;
        int status;
    };
    // Each case spoils one argument of a read that otherwise succeeds. A wrong access or type is a
    // malformed request (400), while an absent player is 404, which requires that 42 is not the id
    // of ann or bob.
    for (const auto& c :
         {Case{"server", "public", "player", ann.CurrentUser().id, 400},
          Case{"client", "public", "game", ann.CurrentUser().id, 400}, Case{"client", "public", "player", 42, 404}}) {
        auto refused = Await<BackendStats>(
            [&](auto ok, auto fail) { bob.GetStats(c.access, c.domain, c.type, c.user, ok, fail); });
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->status, c.status) << c.access << " " << c.type;
    }
    EXPECT_EQ(AwaitDone([&](auto ok, auto fail) {
                  ann.SetStats("shared", {{"a", "b"}}, ok, fail);
              }).error->status,
              400);
}

TEST_F(StatsAndBoardsTest, BoardsRankHighestFirstWithTiesToTheEarlierSubmission) {
    std::vector<std::int64_t> ids;
    // a and c tie at 10 with a first, so the board runs b 30, d 20, a 10, c 10. The ids are
    // collected in submission order, which makes that ids[1], ids[3], ids[0], ids[2].
    for (auto [name, score] :
         {std::pair("a", 10.0), std::pair("b", 30.0), std::pair("c", 10.0), std::pair("d", 20.0)}) {
        auto& device = Ready(name);
        ids.push_back(device.CurrentUser().id);
        ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { device.SetScore("followers", score, ok, fail); }).value);
    }
    // Resubmitting the same score keeps a's place ahead of c.
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { Device("a").SetScore("followers", 10.0, ok, fail); }).value);

    auto board = Await<std::vector<LeaderboardEntry>>(
        [&](auto ok, auto fail) { Device("a").GetBoard("followers", 0, 15, ok, fail); });
    ASSERT_TRUE(board.value);
    ASSERT_EQ(board.value->size(), 4u);
    std::vector<std::int64_t> order;
    for (const auto& entry : *board.value) order.push_back(entry.gamerTag);
    EXPECT_EQ(order, (std::vector<std::int64_t>{ids[1], ids[3], ids[0], ids[2]}));
    EXPECT_EQ(board.value->front().rank, 1);
    EXPECT_EQ(board.value->front().score, 30.0);

    // Offset 2 skips b and d. Ranks still count from the top of the whole board, so the first
    // entry returned has rank 3, not 1.
    auto tail = Await<std::vector<LeaderboardEntry>>(
        [&](auto ok, auto fail) { Device("a").GetBoard("followers", 2, 15, ok, fail); });
    ASSERT_EQ(tail.value->size(), 2u);
    EXPECT_EQ(tail.value->front().rank, 3);
    EXPECT_EQ(tail.value->front().gamerTag, ids[0]);

    // Neither reading nor submitting creates a board: both answer 404 for a name the backend does
    // not know.
    auto unknown = Await<std::vector<LeaderboardEntry>>(
        [&](auto ok, auto fail) { Device("a").GetBoard("likes", 0, 15, ok, fail); });
    EXPECT_EQ(unknown.error->status, 404);
    EXPECT_EQ(AwaitDone([&](auto ok, auto fail) { Device("a").SetScore("likes", 1, ok, fail); }).error->status, 404);
}

}  // namespace
}  // namespace platform
