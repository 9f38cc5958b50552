/*
 * Opens other players' profiles by user id and checks what the panel shows: header texts, friend
 * buttons and the post grid. Players and posts are written through the local social service, whose
 * call control counts, fails or holds back requests, so a test can choose the order of the
 * answers. Answers need frames to arrive, so actions are followed by Frames or Seconds before the
 * checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "engine/ui/Image.h"
#include "scenes/boot/GameDataAssets.h"
#include "social/profile/UserPostScrollViewAdapter.h"
#include "social/profile/ViewUserProfile.h"

namespace vellora {
namespace {

const std::string Page = "MainMenu/FriendsProfilePanel/Content/";

class ViewUserProfileTest : public testsupport::ProfileFixture {
protected:
    ViewUserProfile& Profile() { return *ViewUserProfile::Instance; }
    UserPostScrollViewAdapter& Grid() { return *Profile().userPostAdapter; }
    // Waits long enough for the panel change and the answers. Tests that hold calls back use
    // InitUserProfile directly, so they can act while answers are pending.
    void Open(const std::string& id) {
        Profile().InitUserProfile(id);
        Seconds(0.6);
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (const auto& cell : Grid().Data) captions.push_back(cell.PostContent.description);
        return captions;
    }
    std::string Icon() { return At(Page + "Profile/Avatar").GetComponent<engine::Image>()->ArtFile(); }
    const std::vector<std::string>& Icons() { return GameDataAssets::AvatarIcons().avatarSprite; }
};

TEST_F(ViewUserProfileTest, TheHeaderShowsThePlayersPropertiesCheckedAndEscaped) {
    struct Case {
        std::string name;
        platform::SocialProperties properties;
        std::string shownName, bio, followers, posts;
        std::size_t icon;
    };
    // 1500 followers become "1.5K", while "abc" and 99999999999, too large for 32 bits, fall back
    // to "0". An avatar that is missing or not a number gives icon 1, but a number outside the
    // list, 999 or -3, gives icon 0. "true" earns the sprite after the name; "True" does not and
    // leaves just the space. Each "<" is wrapped in noparse, so a name or bio cannot bring in rich
    // text tags of its own.
    const std::vector<Case> cases = {
        {"Bea", {{"verified", "true"}, {"bio", "Loves tacos"}, {"vellora_followers", "1500"}, {"posts_count", "12"},
                 {"avatar", "7"}},
         "Bea <sprite=0>", "Loves tacos", "1.5K", "12", 7},
        {"Cy", {{"verified", "True"}, {"vellora_followers", "abc"}, {"avatar", "x"}},
         "Cy ", "Mysterious User!", "0", "0", 1},
        {"Di", {{"vellora_followers", "99999999999"}, {"avatar", "999"}}, "Di ", "Mysterious User!", "0", "0", 0},
        {"Ed", {{"avatar", "-3"}}, "Ed ", "Mysterious User!", "0", "0", 0},
        {"<b>Fay</b>", {{"bio", "<color=#ff0000>red</color>"}},
         "<noparse><</noparse>b>Fay<noparse><</noparse>/b> ", "<noparse><</noparse>color=#ff0000>red<noparse><</noparse>/color>",
         "0", "0", 1},
    };
    ASSERT_GT(Icons().size(), 7u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player per case means a new id, which matters because opening the same id again
        // loads nothing.
        Open(Player(c.name, c.properties).CurrentUser().id);
        EXPECT_TRUE(Visible("FriendsProfilePanel"));
        EXPECT_EQ(TextAt(Page + "Profile/Info/Name"), c.shownName);
        EXPECT_EQ(TextAt(Page + "Profile/Info/Bio"), c.bio);
        EXPECT_EQ(TextAt(Page + "Counts/Followers/Count"), c.followers);
        EXPECT_EQ(TextAt(Page + "Counts/Posts/Count"), c.posts);
        EXPECT_EQ(TextAt(Page + "Counts/Following/Count"), "0");
        EXPECT_EQ(Icon(), Icons()[c.icon]);
    }
}

TEST_F(ViewUserProfileTest, TheOwnProfileOpensTheHomePanelAndTheSameProfileTwiceLoadsOnce) {
    Profile().InitUserProfile(PlayerId());
    Seconds(0.6);
    EXPECT_TRUE(Visible("HomeScreenPanel"));
    EXPECT_FALSE(Visible("FriendsProfilePanel"));
    EXPECT_TRUE(Profile().ShownUserId().empty());

    const std::string bea = Player("Bea").CurrentUser().id;
    Social().Control().ClearCalls();
    Open(bea);
    Open(bea);
    std::size_t lookups = 0;
    for (const auto& call : Social().Control().CallsOf("GetUser")) lookups += call.arguments.front() == bea ? 1 : 0;
    EXPECT_EQ(lookups, 1u);
    EXPECT_EQ(GridRequests(), 1u);
    EXPECT_TRUE(Visible("FriendsProfilePanel"));
}

TEST_F(ViewUserProfileTest, TheFriendButtonsFollowTheFriendshipAndAFailedChangeChangesNothing) {
    // Bea adds the player, not the other way round, yet the player sees Unfriend and a following
    // count of 1: the friendship holds in both directions.
    const std::string bea = Player("Bea", {}, true).CurrentUser().id;
    Open(bea);
    EXPECT_FALSE(Shows(Page + "Buttons/AddFriend"));
    ASSERT_TRUE(Shows(Page + "Buttons/Unfriend"));
    EXPECT_EQ(TextAt(Page + "Counts/Following/Count"), "1");

    Tap(Page + "Buttons/Unfriend");
    Frames(6);
    EXPECT_FALSE(Shows(Page + "Buttons/Unfriend"));
    ASSERT_TRUE(Shows(Page + "Buttons/AddFriend"));
    EXPECT_EQ(TextAt(Page + "Buttons/AddFriend/Label"), "Add Friend");
    EXPECT_EQ(TextAt(Page + "Counts/Following/Count"), "0");

    // The fault covers one call, so the second tap on Add Friend below succeeds. In between, the
    // button must be tappable again with its idle label, or the player could not retry.
    Social().Control().FailNext("AddFriends", 1, "offline");
    Tap(Page + "Buttons/AddFriend");
    Frames(6);
    EXPECT_TRUE(Shows(Page + "Buttons/AddFriend"));
    EXPECT_TRUE(Interactable(Page + "Buttons/AddFriend"));
    EXPECT_EQ(TextAt(Page + "Buttons/AddFriend/Label"), "Add Friend");
    EXPECT_FALSE(Shows(Page + "Buttons/Unfriend"));

    Tap(Page + "Buttons/AddFriend");
    Frames(6);
    EXPECT_FALSE(Shows(Page + "Buttons/AddFriend"));
    EXPECT_TRUE(Shows(Page + "Buttons/Unfriend"));
    EXPECT_TRUE(Interactable(Page + "Buttons/Unfriend"));
    EXPECT_EQ(TextAt(Page + "Buttons/Unfriend/Label"), "Unfriend");
}

TEST_F(ViewUserProfileTest, ThirtyOnePostsComePageByPageAndATopPullAddsOnlyTheNewOne) {
    platform::LocalSocialService& bea = Player("Bea");
    // A post whose text is no post record is left out.
    bea.PostActivity({"not a post"}, platform::PostTarget::ToTimeline(), {}, {});
    Frames(2);
    Posts(bea, 31);
    Open(bea.CurrentUser().id);
    // The unreadable post was stored first, so it is the oldest of 32 activities and comes in the
    // last page: 15, 15 and then 2, of which one is kept, for 31 rows.
    ASSERT_EQ(Grid().ItemCount(), 15);
    EXPECT_EQ(Grid().Data.front().PostContent.description, "Post 30");
    EXPECT_TRUE(Shows(Page + "Posts/Grid/Content/Item0"));
    EXPECT_TRUE(Shows(Page + "Posts"));
    EXPECT_FALSE(Shows(Page + "NoPosts"));
    EXPECT_FALSE(Shows(Page + "Posts/Loading"));

    // A negative pull value asks for the next older page; the positive one further down asks for
    // posts newer than the first row.
    Grid().OnPullReleased(-1.0f);
    Frames(4);
    EXPECT_EQ(Grid().ItemCount(), 30);
    Grid().OnPullReleased(-1.0f);
    Frames(4);
    EXPECT_EQ(Grid().ItemCount(), 31);
    EXPECT_TRUE(Grid().fetchedAllPosts);
    EXPECT_EQ(Grid().Data.back().PostContent.description, "Post 0");
    Social().Control().ClearCalls();
    Grid().OnPullReleased(-1.0f);
    Frames(4);
    EXPECT_EQ(Grid().ItemCount(), 31);
    EXPECT_EQ(GridRequests(), 0u);

    Posts(bea, 1, UserPostType::meme, 31);
    Grid().OnPullReleased(1.0f);
    Frames(4);
    ASSERT_EQ(Grid().ItemCount(), 32);
    EXPECT_EQ(Grid().Data.front().PostContent.description, "Post 31");
    EXPECT_EQ(Grid().Data[1].PostContent.description, "Post 30");
}

TEST_F(ViewUserProfileTest, AnswersForTheProfileOpenedBeforeAreDropped) {
    platform::LocalSocialService& bea = Player("Bea", {{"bio", "Loves tacos"}});
    // Bea has two posts and Cy none, so a late answer for Bea that got through would show as two
    // rows instead of the no-posts panel.
    Posts(bea, 2);
    const std::string cy = Player("Cy", {{"bio", "Cycling"}}).CurrentUser().id;
    Social().Control().Hold("GetUser");
    Social().Control().Hold("GetActivities");
    Profile().InitUserProfile(bea.CurrentUser().id);
    Frames(2);
    Profile().InitUserProfile(cy);
    Frames(2);
    // Ends the holding for later calls only; those already held stay pending until they are
    // released.
    Social().Control().Hold("GetUser", false);
    Social().Control().Hold("GetActivities", false);
    // Cy's answers come first, Bea's last.
    const auto release = [&](const std::string& id) {
        // GetUser carries the bare id and GetActivities carries it behind "user:", so this matches
        // both requests of one profile.
        for (const auto& call : Social().Control().Held()) {
            if (call.arguments.front() == id || call.arguments.front() == "user:" + id) {
                Social().Control().Release(call.id);
                Frames(3);
            }
        }
    };
    release(cy);
    release(bea.CurrentUser().id);
    Social().Control().ReleaseAll();
    Frames(3);
    EXPECT_EQ(TextAt(Page + "Profile/Info/Name"), "Cy ");
    EXPECT_EQ(TextAt(Page + "Profile/Info/Bio"), "Cycling");
    EXPECT_EQ(Grid().ItemCount(), 0);
    EXPECT_TRUE(Shows(Page + "NoPosts"));
    EXPECT_FALSE(Shows(Page + "Posts"));
}

TEST_F(ViewUserProfileTest, AHeaderAnsweredAfterAnEmptyGridKeepsTheNoPostsPanel) {
    const std::string bea = Player("Bea").CurrentUser().id;
    // Only the header's request is held, so the empty grid is answered first and NoPosts is
    // already showing when the name arrives.
    Social().Control().Hold("GetUser");
    Profile().InitUserProfile(bea);
    Seconds(0.6);
    EXPECT_TRUE(Shows(Page + "NoPosts"));
    Social().Control().Hold("GetUser", false);
    Social().Control().ReleaseAll();
    Frames(4);
    EXPECT_EQ(TextAt(Page + "Profile/Info/Name"), "Bea ");
    EXPECT_TRUE(Shows(Page + "NoPosts"));
    EXPECT_FALSE(Shows(Page + "Posts"));
}

}  // namespace
}  // namespace vellora
