/*
 * Checks following topics, referrals and the limits of a page through the service's callback
 * interface. State belongs to a user in the shared database, so each test starts from users who
 * follow nothing and have no referrals. Await gives the answer as an optional value or an error
 * text.
 */
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {
namespace {

class TopicsAndReferralsTest : public SocialFixture {
protected:
    // Asks about the same four topics each time, so the answers differ only by what the user
    // follows and by the answer mode.
    std::optional<std::map<std::string, bool>> Following(const std::string& device) {
        return Await<std::map<std::string, bool>>([&](auto ok, auto fail) {
                   Ready(device).IsFollowingTopics({"fashion", "memes", "travel", "food"}, ok, fail);
               })
            .value;
    }
};

TEST_F(TopicsAndReferralsTest, TheFollowingAnswerHoldsOnlyFollowedTopics) {
    EXPECT_EQ(Following("ann"), (std::map<std::string, bool>{}));
    // The answer is a number of topics: 2 after following two, then 1 for the one unfollowed.
    EXPECT_EQ(Await<int>([&](auto ok, auto fail) { Ready("ann").FollowTopics({"memes", "food"}, ok, fail); }).value, 2);
    EXPECT_EQ(Await<int>([&](auto ok, auto fail) { Ready("ann").UnfollowTopics({"food"}, ok, fail); }).value, 1);
    EXPECT_EQ(Following("ann"), (std::map<std::string, bool>{{"memes", true}}));
    EXPECT_EQ(Following("bob"), (std::map<std::string, bool>{}));

    // From here on, topics that are not followed are listed too, with false, instead of being left
    // out.
    Ready("ann").SetFollowingAnswersEveryTopic(true);
    EXPECT_EQ(Following("ann"),
              (std::map<std::string, bool>{{"fashion", false}, {"food", false}, {"memes", true}, {"travel", false}}));
    auto unknown = Await<int>([&](auto ok, auto fail) { Ready("ann").FollowTopics({"gossip"}, ok, fail); });
    EXPECT_EQ(unknown.error, "Topic not found: gossip");

    auto topics = Await<Page<Topic>>([&](auto ok, auto fail) { Ready("ann").GetTopics({5, ""}, ok, fail); });
    ASSERT_TRUE(topics.value);
    EXPECT_EQ(topics.value->entries.size(), 5u);
    EXPECT_FALSE(topics.value->lastPage);
    auto rest = Await<Page<Topic>>([&](auto ok, auto fail) {
        Ready("ann").GetTopics({5, topics.value->nextCursor}, ok, fail);
    });
    // Eight topics in all: five on the first page and three behind its cursor.
    EXPECT_EQ(rest.value->entries.size(), 3u);
    EXPECT_TRUE(rest.value->lastPage);
}

TEST_F(TopicsAndReferralsTest, ReferredUsersAreThoseWhoJoinedThroughTheInvites) {
    auto& service = Ready("ann");
    for (const char* friendName : {"bob", "carl", "dora"}) service.RecordReferral(Id("ann"), Id(friendName));
    service.RecordReferral(Id("bob"), Id("emil"));
    auto page = Await<Page<SocialUser>>([&](auto ok, auto fail) { Ready("ann").GetReferredUsers({}, ok, fail); });
    ASSERT_TRUE(page.value);
    EXPECT_EQ(page.value->entries.size(), 3u);
    // The latest referral comes first, and emil is missing because bob referred him.
    EXPECT_EQ(page.value->entries.front().displayName, "dora");
    // RecordReferral takes no callbacks, so referring oneself is refused by an exception.
    EXPECT_THROW(service.RecordReferral(Id("ann"), Id("ann")), ServiceError);
}

TEST_F(TopicsAndReferralsTest, PageLimitsOutsideTheRangeAreRefused) {
    for (int limit : {-1, 101}) {
        auto refused = Await<Page<Topic>>([&](auto ok, auto fail) { Ready("ann").GetTopics({limit, ""}, ok, fail); });
        // The refusal arrives through the error callback, not as an exception.
        EXPECT_EQ(refused.error, "A page holds 1 to 100 entries") << limit;
    }
}

}  // namespace
}  // namespace platform
