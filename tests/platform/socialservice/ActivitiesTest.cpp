/*
 * Exercises the activity side of the social service: posting to the timeline, to topics and as
 * comments, then reading back by pages, by id, with reactions and with mentions. Several named
 * devices act as different users against shared data, so a post made by one is read by another.
 * Requests answer through an ok or a fail callback, which Await turns into a result holding a
 * value or an error. AllPages follows cursors from page to page, and the request control of a
 * device holds or fails chosen calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "SocialFixture.h"

namespace platform {
namespace {

class ActivitiesTest : public SocialFixture {
protected:
    // Starts with an empty cursor and passes the nextCursor of each page to the next request until
    // a page says it is the last. A failed request is reported and ends the walk, so the caller
    // gets the pages read so far.
    std::vector<Page<Activity>> AllPages(const std::string& device, const ActivitiesQuery& query, int limit) {
        std::vector<Page<Activity>> pages;
        PageRequest request{limit, ""};
        // Stops after 20 pages, so a cursor that never reaches the last page fails the test's
        // comparisons instead of hanging it.
        for (int guard = 0; guard < 20; ++guard) {
            auto page = Await<Page<Activity>>(
                [&](auto ok, auto fail) { Ready(device).GetActivities(query, request, ok, fail); });
            EXPECT_TRUE(page.value) << page.error.value_or("no answer");
            if (!page.value) break;
            pages.push_back(*page.value);
            if (page.value->lastPage) break;
            request.cursor = page.value->nextCursor;
        }
        return pages;
    }
    // Flattens the pages into one list in reading order, so a post repeated or lost at a page
    // border shows up in the comparison.
    static std::vector<std::string> Texts(const std::vector<Page<Activity>>& pages) {
        std::vector<std::string> texts;
        for (const auto& page : pages) {
            for (const auto& activity : page.entries) texts.push_back(activity.text);
        }
        return texts;
    }
};

TEST_F(ActivitiesTest, TheTimelinePagesThroughOwnAndFriendsPostsNewestFirst) {
    Befriend("ann", "bob");
    for (int i = 0; i < 12; ++i) Post("ann", "ann " + std::to_string(i));
    Post("bob", "bob 0");
    Post("carl", "carl 0");  // not a friend
    for (int i = 12; i < 20; ++i) Post("ann", "ann " + std::to_string(i));
    Post("bob", "bob in fashion", PostTarget::ToTopic("fashion"));  // not a timeline post

    // Ann's 20 posts and "bob 0" make 21 timeline entries, which a limit of 10 splits into 10, 10
    // and 1.
    auto pages = AllPages("ann", ActivitiesQuery::Timeline(), 10);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].entries.size(), 10u);
    EXPECT_FALSE(pages[0].lastPage);
    EXPECT_FALSE(pages[1].lastPage);
    EXPECT_TRUE(pages[2].lastPage);
    std::vector<std::string> expected;
    for (int i = 19; i >= 12; --i) expected.push_back("ann " + std::to_string(i));
    expected.push_back("bob 0");
    for (int i = 11; i >= 0; --i) expected.push_back("ann " + std::to_string(i));
    EXPECT_EQ(Texts(pages), expected);

    // The friend sees the same shared posts; an exact page fit ends with an empty-cursor last page.
    EXPECT_EQ(AllPages("bob", ActivitiesQuery::Timeline(), 21).size(), 1u);
    // Carl is not Bob's friend but can read his feed, and Bob's topic post does not appear in it.
    auto feed = AllPages("carl", ActivitiesQuery::UserFeed(Id("bob")), 1);
    EXPECT_EQ(Texts(feed), std::vector<std::string>{"bob 0"});
    EXPECT_EQ(Texts(AllPages("carl", ActivitiesQuery::InTopic("fashion"), 0)),
              std::vector<std::string>{"bob in fashion"});

    auto bad = Await<Page<Activity>>([&](auto ok, auto fail) {
        // A malformed cursor is refused with an error instead of being read as the first page.
        Ready("ann").GetActivities(ActivitiesQuery::Timeline(), {10, "x1"}, ok, fail);
    });
    EXPECT_EQ(bad.error, "Invalid cursor");
}

TEST_F(ActivitiesTest, TimelinePagesMergeTheFriendsPostsInOrderWhateverThePageSize) {
    Befriend("ann", "bob");
    Befriend("dan", "ann");  // friendship goes both ways
    std::vector<std::string> newestFirst;
    // Friends write in uneven runs, with Carl, who is no friend, at positions 3 and 8. That leaves
    // ten posts for Ann's timeline.
    const char* authors[] = {"bob", "ann", "dan", "carl", "ann", "bob", "bob", "dan", "carl", "ann", "dan", "bob"};
    std::string first;
    for (int i = 0; i < 12; ++i) {
        const std::string text = std::string(authors[i]) + " " + std::to_string(i);
        auto posted = Post(authors[i], text);
        // Remembers the id of "bob 0", the post commented on below.
        if (first.empty()) first = posted.id;
        if (text.starts_with("carl")) continue;
        newestFirst.insert(newestFirst.begin(), text);
    }
    // The comment is left out of newestFirst, so the test fails if a friend's comment shows up as
    // a timeline post.
    Post("dan", "dan on bob 0", PostTarget::CommentOn(first));
    // Ten posts are expected, so these limits cover single-entry pages, a remainder of one (9), an
    // exact fit (10) and a limit above the total (11).
    for (int limit : {1, 2, 3, 9, 10, 11}) {
        SCOPED_TRACE(limit);
        auto pages = AllPages("ann", ActivitiesQuery::Timeline(), limit);
        EXPECT_EQ(Texts(pages), newestFirst);
        // A page before the last must be full; a merge that filtered entries after cutting the
        // page would come up short here.
        for (std::size_t i = 0; i + 1 < pages.size(); ++i) EXPECT_EQ(pages[i].entries.size(), std::size_t(limit));
    }

    // A friend no longer: their posts leave the timeline, also on pages already begun.
    auto firstPage = AllPages("ann", ActivitiesQuery::Timeline(), 3).front();
    EXPECT_TRUE(Await<int>([&](auto ok, auto fail) { Ready("ann").RemoveFriends({Id("bob")}, ok, fail); }).value);
    auto next = Await<Page<Activity>>([&](auto ok, auto fail) {
        Ready("ann").GetActivities(ActivitiesQuery::Timeline(), {100, firstPage.nextCursor}, ok, fail);
    });
    ASSERT_TRUE(next.value);
    std::vector<std::string> rest;
    for (const auto& activity : next.value->entries) rest.push_back(activity.text);
    // The first page ended with "ann 9". Of the seven older posts, "bob 6", "bob 5" and "bob 0"
    // are gone because Bob was removed before this page was requested.
    EXPECT_EQ(rest, (std::vector<std::string>{"dan 7", "ann 4", "dan 2", "ann 1"}));
}

TEST_F(ActivitiesTest, StaleAnswersArriveInTheOrderTheyAreReleased) {
    for (int i = 0; i < 3; ++i) Post("ann", "ann " + std::to_string(i));
    auto& ann = Ready("ann");
    ann.Control().Hold("GetActivities");
    std::vector<std::string> arrived;
    for (int limit : {1, 2}) {
        ann.GetActivities(ActivitiesQuery::Timeline(), {limit, ""},
                          [&, limit](const Page<Activity>& page) {
                              arrived.push_back(std::to_string(limit) + ":" + std::to_string(page.entries.size()));
                          },
                          {});
    }
    auto held = ann.Control().Held();
    ASSERT_EQ(held.size(), 2u);
    // Releases the later request first. Draining after each release delivers that answer before
    // the other is let go, so the expected order is 2:2 and then 1:1.
    ann.Control().Release(held[1].id);
    engine::Dispatcher::Drain();
    ann.Control().Release(held[0].id);
    engine::Dispatcher::Drain();
    EXPECT_EQ(arrived, (std::vector<std::string>{"2:2", "1:1"}));
}

TEST_F(ActivitiesTest, CommentsAndTopicPostsGoWhereTheyAreSent) {
    auto post = Post("ann", "{\"postId\":\"p1\"}");
    auto comment = Post("bob", "{\"commentText\":\"Nice One.\"}", PostTarget::CommentOn(post.id));
    EXPECT_EQ(comment.author.id, Id("bob"));
    auto comments = AllPages("ann", ActivitiesQuery::CommentsOf(post.id), 0);
    EXPECT_EQ(Texts(comments), std::vector<std::string>{"{\"commentText\":\"Nice One.\"}"});
    auto reread = Await<Activity>([&](auto ok, auto fail) { Ready("carl").GetActivity(post.id, ok, fail); });
    // Carl's reread shows that the comment was counted on the stored post; the copy returned to
    // Ann was made before the comment existed.
    EXPECT_EQ(reread.value->commentsCount, 1);
    EXPECT_EQ(reread.value->text, post.text);

    // The message repeats the name or id that was asked for, so an empty topic leaves nothing
    // after the colon.
    for (auto [target, message] : {std::pair(PostTarget::ToTopic(""), "Topic not found: "),
                                   std::pair(PostTarget::ToTopic("gossip"), "Topic not found: gossip"),
                                   std::pair(PostTarget::CommentOn("424242"), "Activity not found: 424242")}) {
        auto refused = Await<Activity>([&](auto ok, auto fail) { Ready("ann").PostActivity({"x"}, target, ok, fail); });
        EXPECT_EQ(refused.error, message);
    }
    auto huge = Await<Activity>([&](auto ok, auto fail) {
        // One byte over the limit, the smallest text that has to be refused.
        Ready("ann").PostActivity({std::string(SocialStore::MaxActivityTextBytes + 1, 'x')}, PostTarget::ToTimeline(),
                                  ok, fail);
    });
    EXPECT_TRUE(huge.error);
}

TEST_F(ActivitiesTest, OnlyTheAuthorUpdatesAnActivity) {
    auto post = Post("ann", "{\"fakeLikes\":1}");
    auto stolen = Await<Activity>(
        [&](auto ok, auto fail) { Ready("bob").UpdateActivity(post.id, {"{\"fakeLikes\":999}"}, ok, fail); });
    EXPECT_EQ(stolen.error, "Only the author can update an activity");
    auto updated = Await<Activity>(
        [&](auto ok, auto fail) { Ready("ann").UpdateActivity(post.id, {"{\"fakeLikes\":5}"}, ok, fail); });
    ASSERT_TRUE(updated.value);
    EXPECT_EQ(updated.value->id, post.id);
    // Read from Bob's device, so the new text must come from the shared data and not from
    // something Ann's device kept.
    auto reread = Await<Activity>([&](auto ok, auto fail) { Ready("bob").GetActivity(post.id, ok, fail); });
    EXPECT_EQ(reread.value->text, "{\"fakeLikes\":5}");
}

TEST_F(ActivitiesTest, ReactionsCountAcrossUsersAndItsCountFailsOnItsOwn) {
    auto post = Post("ann", "post");
    // Adds or removes a "like" as the user of the given device and waits for the answer.
    auto like = [&](const std::string& device, bool add) {
        return AwaitDone([&](auto ok, auto fail) {
            add ? Ready(device).AddReaction("like", post.id, ok, fail)
                : Ready(device).RemoveReaction("like", post.id, ok, fail);
        });
    };
    EXPECT_TRUE(like("bob", true).value);
    EXPECT_TRUE(like("bob", true).value);  // a second like changes nothing
    EXPECT_TRUE(like("carl", true).value);
    auto count = [&] {
        return Await<int>([&](auto ok, auto fail) { Ready("ann").GetReactionsCount(post.id, ok, fail); });
    };
    // Three calls but two users: Bob's repeated like is accepted without being counted again.
    EXPECT_EQ(count().value, 2);
    auto seenByBob = Await<Activity>([&](auto ok, auto fail) { Ready("bob").GetActivity(post.id, ok, fail); });
    // myReactions depends on who asks: Bob sees his own like, while Ann, who did not react, gets
    // an empty set for the same post.
    EXPECT_EQ(seenByBob.value->myReactions, std::set<std::string>{"like"});
    auto seenByAnn = Await<Activity>([&](auto ok, auto fail) { Ready("ann").GetActivity(post.id, ok, fail); });
    EXPECT_TRUE(seenByAnn.value->myReactions.empty());

    // Fails the next GetReactionsCount on Ann's device and no other operation, so reading the
    // activity still works. The single failure is then used up, and the last count succeeds with 2
    // - 1 = 1.
    Ready("ann").Control().FailNext("GetReactionsCount", 1, "Counter unavailable");
    EXPECT_EQ(count().error, "Counter unavailable");
    EXPECT_TRUE(Await<Activity>([&](auto ok, auto fail) { Ready("ann").GetActivity(post.id, ok, fail); }).value);
    EXPECT_TRUE(like("bob", false).value);
    EXPECT_EQ(count().value, 1);
}

TEST_F(ActivitiesTest, MentionsOfExistingUsersCarryTheirByteOffsets) {
    auto bob = Id("bob");
    // The umlaut takes two bytes and the emoji four, so Bob's mention starts at byte 29 but at
    // character 25. User 999 does not exist and gets no mention.
    auto text = "{\"description\":\"Tür zu 😀 @" + bob + " @999 @" + Id("carl") + "\"}";
    auto post = Post("ann", text);
    ASSERT_EQ(post.mentions.size(), 2u);
    EXPECT_EQ(post.mentions[0].userId, bob);
    // start is the position of the @ sign and end lies just past the id, so end - start is the
    // length to cut out.
    EXPECT_EQ(text.substr(post.mentions[0].start, post.mentions[0].end - post.mentions[0].start), "@" + bob);
    EXPECT_EQ(post.mentions[1].userId, Id("carl"));
}

}  // namespace
}  // namespace platform
