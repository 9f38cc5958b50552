/*
 * Plays scripted game sessions for two players, A and B, and checks in each one's screens what the
 * other did. A script taps, waits and expects texts; each `tree` line in it adds one dump to the
 * run's output, and Trees splits that output, so an index into the trees follows the order of the
 * `tree` lines. Between the sessions the test calls B's social service directly from its own
 * process. The order matters: the first runs give both players an account, B's friendship must
 * stand before A opens B's profile, and B's screens and notifications are checked after A has
 * acted.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TwoPlayers.h"
#include "platform/socialservice/LocalSocialService.h"

namespace {

using e2e::Process;

const std::string Comments = "MainMenu/AddCommentPanel/Drawer/CommentPanel/";
const std::string Home = "MainMenu/HomeScreenPanel/Content/";
const std::string Profile = "MainMenu/FriendsProfilePanel/Content/";
// Path prefix of the feed's card `i`, counted from 0 at the top. The newest post comes first,
// which is why B, whose own post is newer, finds A's at FeedCard(1).
std::string FeedCard(int i) { return "MainMenu/FeedPanel/Content/Posts/List/Content/Item" + std::to_string(i) + "/Card/"; }
const std::string Feed = FeedCard(0);
const std::string SinglePost = "MainMenu/FeedSinglePostPanel/Content/";

// Path prefix of a comment's texts, with rows counted from 0: the fifth comment is CommentRow(4).
std::string CommentRow(int i) {
    return "MainMenu/PostCommentsPanel/Content/Body/List/Content/Item" + std::to_string(i) + "/Comment/Line/Texts/";
}

// Two players post, befriend, like, comment and look at each other's profiles.
class FeedEndToEndTest : public e2e::TwoPlayers {};

TEST_F(FeedEndToEndTest, TwoPlayersBefriendLikeCommentAndSeeEachOthersProfilesAndPosts) {
    // 1. Each player's first run.
    ASSERT_NO_FATAL_FAILURE(FirstRuns());

    // 2. B's device adds A as a friend.
    const std::string al = DeviceService("A").CurrentUser().id;
    platform::LocalSocialService& bea = DeviceService("B");
    const std::string beaId = bea.CurrentUser().id;
    ASSERT_FALSE(al.empty());
    // With equal ids B would befriend itself, and the sender check at the end could not tell the
    // two players apart.
    ASSERT_NE(al, beaId);
    // The service answers through callbacks, so frames have to run until one arrives. An error
    // leaves the flag false, and the wait then fails as well.
    bool befriended = false;
    bea.AddFriends({al}, [&](int) { befriended = true; }, [](const std::string& error) { ADD_FAILURE() << error; });
    ASSERT_TRUE(FramesUntil([&] { return befriended; }));

    // 3. A's feed holds B's post; A likes it and comments on it with a suggested text, then opens B's profile,
    // where the friendship can be undone and made again.
    const std::string shot = (dir.Path() / "profile.png").string();
    // The five dumps are, in order: the feed before the like, the feed after it, the comments as
    // they open, the comments after A's own is sent, and B's profile once the friendship is made
    // again. The space after "bea tester" belongs to the expected name.
    Process::Result run = Play("A", Resume() + "tap MainMenu/BottomPanel/FeedButton\nwait 2\n"
                    "expect-text " + Feed + "Top/Author/Names/Name bea tester \n"
                    "tree\ntap " + Feed + "Stats/LikeButton\nwait 1\ntree\n"
                    "tap " + Feed + "Stats/CommentButton\nwait 1.5\ntree\n"
                    "tap " + Comments + "Options/Option0\ntap " + Comments + "TopFields/CompleteButton\nwait 1.5\ntree\n"
                    "tap MainMenu/PostCommentsPanel/Header/BackButton\nwait 1\n"
                    "tap " + Feed + "Top/Author\nwait 2\n"
                    "expect-text " + Profile + "Profile/Info/Name bea tester \n"
                    "expect-text " + Profile + "Profile/Info/Bio Loves tacos\n"
                    "expect-text " + Profile + "Counts/Posts/Count 1\n"
                    "expect-text " + Profile + "Buttons/Unfriend/Label Unfriend\n"
                    "tap " + Profile + "Buttons/Unfriend\nwait 1\n"
                    "expect-text " + Profile + "Buttons/AddFriend/Label Add Friend\n"
                    "tap " + Profile + "Buttons/AddFriend\nwait 1\n"
                    "expect-text " + Profile + "Buttons/Unfriend/Label Unfriend\n"
                    "screenshot " + shot + "\ntree\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<Tree> trees = Trees(run.out);
    // Stops here on a wrong count, since the indexes below would otherwise run past the end.
    ASSERT_EQ(trees.size(), 5u) << run.out;
    EXPECT_FALSE(trees[0][Feed + "Top/Author/Names/Followers"].empty());
    EXPECT_FALSE(trees[0][Feed + "Caption"].empty());
    // Compares with the count before the tap, so the test does not depend on how many likes the
    // post starts with. A missing count makes std::stoi throw on the empty text.
    EXPECT_EQ(std::stoi(trees[1][Feed + "Stats/Likes"]), std::stoi(trees[0][Feed + "Stats/Likes"]) + 1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(trees[2].contains(CommentRow(i) + "Name")) << i;
    // A's fresh comment stands first in A's own list, above the fan comments. Finding the name at
    // position 0 means the text starts with it, whatever follows.
    EXPECT_EQ(trees[3][CommentRow(0) + "Name"].find("al tester"), 0u) << trees[3][CommentRow(0) + "Name"];
    EXPECT_TRUE(trees[4].contains(Profile + "Posts/Grid/Content/Item0"));
    EXPECT_FALSE(trees[4].contains(Profile + "NoPosts"));
    EXPECT_TRUE(std::filesystem::exists(shot));

    // 4. B's feed holds A's post, B's home grid B's own, whose single post counts A's comment with the fan
    // comments, and lists it after them.
    run = Play("B", Resume() + "tap MainMenu/BottomPanel/FeedButton\nwait 2\n"
                    // B's own post is newer than A's.
                    "expect-text " + FeedCard(1) + "Top/Author/Names/Name al tester \n"
                    "tap MainMenu/BottomPanel/HomeButton\nwait 2\ntree\n"
                    "tap " + Home + "Gallery/Posts/Grid/Content/Item0/Tap\nwait 2\n"
                    "expect-text " + SinglePost + "Holder/Body/Content/Card/Stats/Comments 5\n"
                    "tap " + SinglePost + "Holder/Body/Content/Card/Stats/CommentButton\nwait 1.5\ntree\n");
    ASSERT_EQ(run.status, 0) << run.err;
    trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 2u) << run.out;
    EXPECT_TRUE(trees[0].contains(Home + "Gallery/Posts/Grid/Content/Item0"));
    // B has published a single post, so the grid must end after Item0.
    EXPECT_FALSE(trees[0].contains(Home + "Gallery/Posts/Grid/Content/Item1"));
    // Four fan comments fill rows 0 to 3, so A's is row 4, the fifth of the 5 counted on the card.
    // A saw the same comment in row 0 right after sending it.
    EXPECT_EQ(trees[1][CommentRow(4) + "Name"].find("al tester"), 0u) << trees[1][CommentRow(4) + "Name"];

    // B's device finds A's friendship among B's unread notifications.
    std::vector<platform::SocialNotification> unread;
    // A flag apart from the list itself: an empty page also ends the wait, and the checks below
    // then report what is lacking.
    bool listed = false;
    bea.GetNotifications({"unread"}, {}, [&](const platform::Page<platform::SocialNotification>& page) {
        unread = page.entries;
        listed = true;
    }, [](const std::string& error) { ADD_FAILURE() << error; });
    ASSERT_TRUE(FramesUntil([&] { return listed; }));
    // Both the sender and the words have to match, so the same text from someone else does not
    // count.
    const auto from = [&](const std::string& words) {
        return std::any_of(unread.begin(), unread.end(), [&](const platform::SocialNotification& n) {
            return n.sender == al && n.text.find(words) != std::string::npos;
        });
    };
    // The first friendship was made by B's own call; the one made from A's side is the tap on
    // AddFriend after Unfriend in step 3.
    EXPECT_TRUE(from("added you as a friend"));
    EXPECT_TRUE(from("liked your post"));
    EXPECT_TRUE(from("commented on your post"));
}

}  // namespace
