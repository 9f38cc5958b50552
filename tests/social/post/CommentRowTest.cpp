/*
 * Checks small rules of comment rows, post dates and request retries by direct calls, without a
 * scene or a service. The retry helper gets the time from its caller, so its waits are tested
 * without any real waiting.
 */
#include <string>

#include <gtest/gtest.h>

#include "posting/records/UserComment.h"
#include "social/feed/PostCardManager.h"
#include "social/post/FeedCommentManager.h"
#include "social/post/RetryBackOff.h"

namespace vellora {
namespace {

TEST(CommentRowTest, AnAvatarTextThatIsNoIconNumberGivesIconZero) {
    struct Case {
        const char* avatar;
        std::size_t icon;
    } cases[] = {{"3", 3}, {"0", 0}, {"29", 29}, {"30", 0}, {"-1", 0}, {"abc", 0}, {"3x", 0}, {" 3", 0}};
    // With 30 icons the last index is 29, so "30" already falls back to 0.
    for (const Case& c : cases) EXPECT_EQ(FeedCommentManager::IconIndex(c.avatar, 30), c.icon) << c.avatar;
}

TEST(CommentRowTest, APostsOwnCommentShowsItsMarkAfterTheEscapedName) {
    UserComment comment;
    comment.by = "<b>Ann</b>";
    comment.verified = true;
    // Only the opening brackets are wrapped, which is enough to stop a tag. The space after the
    // name stays even without the mark.
    EXPECT_EQ(FeedCommentManager::StoredName(comment), "<noparse><</noparse>b>Ann<noparse><</noparse>/b> <sprite=0>");
    comment.by = "Ann";
    comment.verified = false;
    EXPECT_EQ(FeedCommentManager::StoredName(comment), "Ann ");
}

TEST(RetryBackOffTest, WaitsOneSecondThenDoublesUpToThirtyAndASuccessStartsOver) {
    RetryBackOff backOff;
    EXPECT_TRUE(backOff.Ready(0.0));
    double now = 100.0;
    // Doubling 16 would give 32, so the limit of 30 applies from the sixth failure on.
    for (double wait : {1.0, 2.0, 4.0, 8.0, 16.0, 30.0, 30.0}) {
        backOff.Failed(now);
        EXPECT_EQ(backOff.Wait(), wait);
        EXPECT_FALSE(backOff.Ready(now + wait - 0.01));
        EXPECT_TRUE(backOff.Ready(now + wait));
        now += wait;
    }
    backOff.Succeeded();
    EXPECT_TRUE(backOff.Ready(now));
    backOff.Failed(now);
    EXPECT_EQ(backOff.Wait(), 1.0);
}

TEST(PostCardDateTest, ShowsDayMonthAndYear) {
    EXPECT_EQ(PostCardManager::FormatDate(0), "01 January 1970");
    EXPECT_EQ(PostCardManager::FormatDate(1'772'700'000), "05 March 2026");
    // The last second of that day in UTC; one more would be 2024.
    EXPECT_EQ(PostCardManager::FormatDate(1'703'980'800 + 86'399), "31 December 2023");
}

}  // namespace
}  // namespace vellora
