/*
 * Drives the feed, the single post and the comments panel of the running main menu by taps, and
 * reads what their nodes show. Friends post through their own services on the shared database,
 * while the game's own service is made to fail, or has its calls counted, through its Control. A
 * friend's post has to exist before the feed loads if a card is to show it. Requests answer and
 * panels move in later frames, so taps are followed by a wait before the result is read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../drawer/MenuWithFriends.h"
#include "core/save/PlayerCloudDataManager.h"
#include "core/save/VLPlayerData.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "engine/render/Renderer.h"
#include "platform/backend/LocalBackendService.h"
#include "engine/Geometry.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/socialservice/LocalSocialService.h"
#include "posting/records/UserPost.h"
#include "scenes/boot/GameDataAssets.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/tutorial/TutorialController.h"
#include "social/drawer/CommentsDrawerPanelManager.h"
#include "social/feed/FeedPostManager.h"

namespace vellora {
namespace {

const std::string Feed = "MainMenu/FeedPanel/Content/";
// This is the first row of the list, not a particular post, so after a reload it shows whichever
// post is now on top. It is built from Feed, which has to stay above it because constants in one
// file are initialised from top to bottom.
const std::string FirstCard = Feed + "Posts/List/Content/Item0/Card/";
const std::string Single = "MainMenu/FeedSinglePostPanel/Content/Holder/";
const std::string Comments = "MainMenu/PostCommentsPanel/";
const std::string CommentRows = Comments + "Content/Body/List/Content/";
const std::string DrawerPanel = std::string(testsupport::MenuWithFriends::Drawer) + "CommentPanel/";

// The main menu with friends who post on their timelines.
class FeedScreensTest : public testsupport::MenuWithFriends {
protected:
    // `name` makes friends with the player and posts a food post with four fan comments; returns the post's id.
    std::string FriendPosts(const std::string& name, int fakeLikes, const std::string& caption = "Lunch!") {
        // Friend adds the new player's service at the end of others, which is why others.back()
        // below posts as that player.
        Friend(name);
        UserPost post;
        post.type = UserPostType::food;
        post.fakeLikes = fakeLikes;
        post.postData = "{}";
        post.description = caption;
        post.comments.resize(4);
        // The numbered names let a test tell which of the post's own comments a row shows.
        for (int i = 0; i < 4; ++i) post.comments[static_cast<std::size_t>(i)].by = "Fan" + std::to_string(i);
        std::string id;
        others.back()->PostActivity({post.ToJsonText()}, platform::PostTarget::ToTimeline(),
                                    [&id](const platform::Activity& activity) { id = activity.id; },
                                    [](const std::string& error) { ADD_FAILURE() << error; });
        // The callback writes to the local id by reference, so the answer has to arrive within
        // these two frames, before the function returns.
        Frames(2);
        return id;
    }
    void OpenFeed() {
        Tap("MainMenu/BottomPanel/FeedButton");
        Seconds(1.5);
    }
    // The timeline pages asked for (the home screen's grid asks for other pages).
    std::size_t FeedRequests() {
        // The arguments are tested for being empty before the first one is read, and the
        // comparison then adds one or zero to the count.
        std::size_t count = 0;
        for (const auto& call : Social().Control().CallsOf("GetActivities")) {
            count += !call.arguments.empty() && call.arguments[0] == "timeline";
        }
        return count;
    }
    // A node whose own flag is on still counts as hidden when a parent is switched off.
    bool Showing(const std::string& path) { return At(path).ActiveInHierarchy(); }
    // Signs the player in to both services with an e-mail account.
    void SignIn() {
        // The steps depend on each other: the backend has to be up before the account is
        // registered, and the social login is made from the user id that the backend then holds.
        // The waits give each answer time to arrive.
        auto& backend = BeamableManager::Instance();
        backend.Init();
        Seconds(0.5);
        dynamic_cast<platform::LocalBackendService&>(*backend.backendClient).RegisterEmail("al@example.com", "secret1", {}, {});
        Seconds(0.5);
        GetSocialManager::Instance().Login(GetSocialManager::GenerateUserIdentity(backend.userId()), {}, {});
        Seconds(0.5);
        ASSERT_TRUE(GetSocialManager::Instance().IsUserLoggedIn());
    }
};

TEST_F(FeedScreensTest, AFriendsPostShowsOnItsCardAndTheHeartLikesAndUnlikes) {
    FriendPosts("Bea", 120, "Tacos <b>forever</b>");
    OpenFeed();
    EXPECT_FALSE(Showing(Feed + "NoPosts"));
    EXPECT_EQ(TextAt(FirstCard + "Top/Author/Names/Name"), "Bea ");
    EXPECT_EQ(TextAt(FirstCard + "Top/Author/Names/Followers"), "0 Followers");
    EXPECT_EQ(TextAt(FirstCard + "Caption"), "Tacos <noparse><</noparse>b>forever<noparse><</noparse>/b>");
    EXPECT_EQ(TextAt(FirstCard + "Stats/Likes"), "120");
    EXPECT_EQ(TextAt(FirstCard + "Stats/Comments"), "4");

    // The player's own reaction is added to the 120 fake likes, giving 121, and a second tap takes
    // it away again.
    Tap(FirstCard + "Stats/LikeButton");
    Frames(4);
    EXPECT_EQ(TextAt(FirstCard + "Stats/Likes"), "121");
    EXPECT_EQ(At(FirstCard + "Stats/LikeButton").GetComponent<engine::Image>()->Sprite(), "HeartFull");
    Tap(FirstCard + "Stats/LikeButton");
    Frames(4);
    EXPECT_EQ(TextAt(FirstCard + "Stats/Likes"), "120");

    // A failed reaction changes nothing, and the heart can be tried again.
    Social().Control().FailNext("AddReaction", 1, "offline");
    Tap(FirstCard + "Stats/LikeButton");
    Frames(4);
    EXPECT_EQ(TextAt(FirstCard + "Stats/Likes"), "120");
    Tap(FirstCard + "Stats/LikeButton");
    Frames(4);
    EXPECT_EQ(TextAt(FirstCard + "Stats/Likes"), "121");
}

// The wait doubles after each failure, so requests go out at about 0, 1 and 3 seconds. The checks
// fall on both sides of those moments, at about 0.8, 1.2, 2.7 and 3.3 seconds after the tap, and
// the third request succeeds because two failures were ordered.
TEST_F(FeedScreensTest, AFailedPageShowsTheEmptyFeedAndIsAskedAgainAfterABackOff) {
    FriendPosts("Bea", 5);
    // The home screen's grid calls GetActivities too. If it were still loading, it would use up
    // the failures meant for the feed.
    Seconds(3.0);  // the home screen has its grid
    Social().Control().FailNext("GetActivities", 2, "offline");
    Tap("MainMenu/BottomPanel/FeedButton");
    Seconds(0.8);
    EXPECT_TRUE(Showing(Feed + "NoPosts"));
    EXPECT_EQ(FeedRequests(), 1u) << "no request every frame";
    Seconds(0.4);
    EXPECT_EQ(FeedRequests(), 2u) << "again after 1 s";
    Seconds(1.5);
    EXPECT_EQ(FeedRequests(), 2u) << "then after 2 s more";
    Seconds(0.6);
    EXPECT_EQ(FeedRequests(), 3u);
    Frames(4);
    EXPECT_TRUE(Showing(Feed + "Posts"));
    EXPECT_EQ(TextAt(FirstCard + "Top/Author/Names/Name"), "Bea ");
}

TEST_F(FeedScreensTest, TheFeedLoadsAgainFromTheFirstPageOnlyWhenTheFriendsCountChanged) {
    SignIn();  // the feed loads of its own only for a signed-in player
    FriendPosts("Bea", 5);
    OpenFeed();
    // The number of requests for a first load is not fixed, so the later checks compare with this
    // count instead of an exact figure.
    const std::size_t loaded = FeedRequests();
    ASSERT_GE(loaded, 1u);
    EXPECT_FALSE(PlayerCloudDataManager::Instance().IsFeedTutorialComplete());
    Tap("MainMenu/BottomPanel/HomeButton");
    Seconds(1.0);
    OpenFeed();
    EXPECT_EQ(FeedRequests(), loaded) << "same friends: nothing to load";
    // The second visit plays the feed's welcome, once per record.
    EXPECT_TRUE(PlayerCloudDataManager::Instance().IsFeedTutorialComplete());
    ASSERT_TRUE(TutorialController::Instance() && TutorialController::Instance()->IsTutorialPlaying());
    // The welcome is ended here so that the rest of the test runs without it.
    TutorialController::Instance()->SkipTutorial();
    Frames(30);

    Tap("MainMenu/BottomPanel/HomeButton");
    Seconds(1.0);
    FriendPosts("Cat", 9);
    // The reload depends on the saved friends count being different from the last visit, so the
    // test raises that number itself after adding the friend.
    GameDataAssets::PlayerData().FriendsCount(GameDataAssets::PlayerData().FriendsCount() + 1);
    OpenFeed();
    EXPECT_GT(FeedRequests(), loaded);
    EXPECT_EQ(TextAt(FirstCard + "Top/Author/Names/Name"), "Cat ") << "the rows start again, newest first";
}

// The rows put the post's four own comments first and the posted one after them, at Item4. A
// comment the player adds goes in at Item0 and moves Fan0 to Item1.
TEST_F(FeedScreensTest, TheSinglePostCountsAllCommentsAndItsCommentsPanelPostsOnTop) {
    const std::string post = FriendPosts("Bea", 3);
    UserComment theirs{"Bea", 0, "", false, {}, "So good", "1"};
    others.back()->PostActivity({theirs.ToJsonText()}, platform::PostTarget::CommentOn(post), {}, {});
    Frames(2);
    OpenFeed();
    Tap(FirstCard + "Picture");
    Seconds(1.5);
    EXPECT_TRUE(Visible("FeedSinglePostPanel"));
    EXPECT_FALSE(Showing(Single + "Loading"));
    EXPECT_EQ(TextAt(Single + "Body/Content/Card/Stats/Comments"), "5") << "four of the post's own and one posted";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TextAt(Single + "Body/Content/Comment" + std::to_string(i) + "/Line/Texts/Name"),
                                          "Fan" + std::to_string(i) + " ");

    // The comment button lies below the comments, so the body is scrolled to its end, which is
    // position zero, before the tap.
    At(Single + "Body").GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0.0f);  // its end
    Frames(2);
    Tap(Single + "Body/Content/CommentOnPostButton");
    Seconds(1.0);
    EXPECT_TRUE(Visible("PostCommentsPanel"));
    EXPECT_TRUE(Visible(CommentsDrawerPanelManager::ViewName)) << "opened with the drawer";
    EXPECT_EQ(TextAt(CommentRows + "Item0/Comment/Line/Texts/Name"), "Fan0 ");
    EXPECT_EQ(TextAt(CommentRows + "Item4/Comment/Line/Texts/Text"), "So good");
    EXPECT_TRUE(At(DrawerPanel + "TagToggleButton").ActiveSelf()) << "comments may tag friends";

    // The label is read before the option is tapped and serves as the text expected in the new
    // row.
    const std::string chosen = TextAt(DrawerPanel + "Options/Option1/Label");
    Tap(DrawerPanel + "Options/Option1");
    Tap(DrawerPanel + "TopFields/CompleteButton");
    Frames(6);
    EXPECT_EQ(TextAt(CommentRows + "Item0/Comment/Line/Texts/Text"), chosen);
    EXPECT_EQ(TextAt(CommentRows + "Item1/Comment/Line/Texts/Name"), "Fan0 ");

    Seconds(1.0);  // the drawer slides away
    Tap(Comments + "Header/BackButton");
    Frames(30);
    EXPECT_TRUE(Visible("FeedSinglePostPanel"));
}

// The failed request must leave three things as they were or should be: a message is shown, no row
// is added on top, and the chosen text is still held by the drawer so that the player can send it
// again.
TEST_F(FeedScreensTest, AFailedCommentWarnsAndTheDrawerKeepsItsChoice) {
    FriendPosts("Bea", 3);
    OpenFeed();
    Tap(FirstCard + "Stats/CommentButton");
    Seconds(1.0);
    ASSERT_TRUE(Visible(CommentsDrawerPanelManager::ViewName));
    Tap(DrawerPanel + "Options/Option2");
    // The preview is read after the choice and before sending, so it holds the text that has to
    // survive the failure.
    const std::string chosen = TextAt(DrawerPanel + "TopFields/Preview");
    Social().Control().FailNext("PostActivity", 1, "offline");
    Tap(DrawerPanel + "TopFields/CompleteButton");
    Frames(6);
    EXPECT_TRUE(platform::Views::Current().IsVisible("WelcomeScreen", "MessagePopup Panel"));
    EXPECT_EQ(TextAt(CommentRows + "Item0/Comment/Line/Texts/Name"), "Fan0 ") << "nothing added";
    EXPECT_EQ(At("MainMenu/AddCommentPanel").GetComponent<CommentsDrawerPanelManager>()->currentComment, chosen);

    Seconds(4.0);  // the toast covers the header
    Tap(Comments + "Header/BackButton");
    Frames(30);
    EXPECT_TRUE(Visible("UserFeedPanel")) << "opened from a card, back leads to the feed";
}

// Back is tapped three frames after the panel was asked for, before the drawer's delayed opening.
// The second that follows is as long as the wait after which the other tests find the drawer open,
// so a leftover opening would show by then.
TEST_F(FeedScreensTest, TheDelayedDrawerStaysShutOnceThePanelWasLeft) {
    FriendPosts("Bea", 3);
    OpenFeed();
    Tap(FirstCard + "Stats/CommentButton");
    Frames(3);
    Tap(Comments + "Header/BackButton");
    Seconds(1.0);
    EXPECT_FALSE(Visible(CommentsDrawerPanelManager::ViewName));
    EXPECT_TRUE(Visible("UserFeedPanel"));
}

TEST_F(FeedScreensTest, ACaptionLinkTakesTheHoverColourAndATapOpensThatProfile) {
    engine->SetRenderStage(engine::Renderer::CreateOffscreen(540, 960));  // links are found where they are drawn
    const std::string cat = Friend("Cat");
    FriendPosts("Bea", 3, "Lunch with @" + cat);
    OpenFeed();
    engine::Text& caption = *At(FirstCard + "Caption").GetComponent<engine::Text>();
    ASSERT_EQ(caption.Links().size(), 1u) << caption.GetText();
    EXPECT_EQ(caption.Links()[0].id, cat);
    const engine::Rect area = At(FirstCard + "Caption").WorldRect();
    // Negative values mean that no such point was found; the points tried below start inside the
    // caption's area.
    engine::Vector2 onLink{-1.0f, -1.0f};
    engine::Vector2 onPlain{-1.0f, -1.0f};
    // Tries points two units apart over the caption and keeps the last one on the first link and
    // the last one off it. Searching avoids fixed coordinates, which would depend on the font and
    // on where the lines break.
    for (float x = area.x + 1; x < area.x + area.width; x += 2) {
        for (float y = area.y + 1; y < area.y + area.height; y += 2) {
            (caption.FindLinkAt({x, y}) == 0 ? onLink : onPlain) = {x, y};
        }
    }
    ASSERT_GE(onLink.x, 0.0f);
    const engine::Color before = caption.GetColor();

    engine::Input::PointerMove(onLink);
    Frames(2);
    // The link has a colour of its own only while the pointer is over it; afterwards LinkColor is
    // empty again and the caption's colour has not changed.
    ASSERT_TRUE(caption.LinkColor(0));
    EXPECT_EQ(*caption.LinkColor(0), (engine::Color{60.0f / 255.0f, 120.0f / 255.0f, 1.0f, 1.0f}));
    engine::Input::PointerMove(onPlain);
    Frames(2);
    EXPECT_FALSE(caption.LinkColor(0)) << "its own colours are back";
    EXPECT_EQ(caption.GetColor(), before);

    // Press and release are given in separate frames. Plain text is tried first, while the feed is
    // still showing, because the tap on the link leaves it.
    engine::Input::PointerDown(onPlain);
    Frames(1);
    engine::Input::PointerUp(onPlain);
    Frames(10);
    EXPECT_TRUE(Visible("UserFeedPanel")) << "plain text opens nothing";
    engine::Input::PointerDown(onLink);
    Frames(1);
    engine::Input::PointerUp(onLink);
    Seconds(2.0);
    EXPECT_TRUE(Visible("FriendsProfilePanel"));
}

TEST_F(FeedScreensTest, APullAtTheTopOfTheFeedBringsInANewFriendsPost) {
    FriendPosts("Bea", 5);
    OpenFeed();
    ASSERT_EQ(TextAt(FirstCard + "Top/Author/Names/Name"), "Bea ");
    // This is posted while the feed is already open, so a reload is needed before it can appear on
    // a card.
    FriendPosts("Cat", 9);

    // The finger goes down from a card in the middle of the list, at its top, over ten frames.
    const engine::Vector2 from = At(Feed + "Posts/List").WorldRect().Center();
    engine::Input::PointerDown(from);
    Frames(1);
    // The y axis points up, so a finger going down lowers y. Ten steps of 15 units make a pull of
    // 150, spread over frames so that it is seen as a drag and not as a tap.
    for (int move = 1; move <= 10; ++move) {
        engine::Input::PointerMove({from.x, from.y - 15.0f * static_cast<float>(move)});
        Frames(1);
    }
    engine::Input::PointerUp({from.x, from.y - 150.0f});
    Seconds(1.5);
    EXPECT_TRUE(Visible("UserFeedPanel")) << "the card was dragged, not tapped";
    EXPECT_EQ(TextAt(FirstCard + "Top/Author/Names/Name"), "Cat ") << "the rows start again, newest first";
}

}  // namespace
}  // namespace vellora
