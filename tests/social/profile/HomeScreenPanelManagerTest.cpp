/*
 * Tests the player's home page: a grid of posts loaded page by page from a local social service,
 * and the saved post counters that are corrected from what was loaded. Posts and counters are set
 * before the panel is opened, since opening it starts the load. The fixture has already shown and
 * left the panel once, so the tests see a repeated showing, where the grid must notice by itself
 * that something is new.
 */
#include <string>

#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "core/content/AssetManager.h"
#include "core/save/VLPlayerData.h"
#include "engine/ui/Image.h"
#include "scenes/boot/GameDataAssets.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/profile/HomeScreenPanelManager.h"
#include "social/profile/UserPostScrollViewAdapter.h"

namespace vellora {
namespace {

const std::string Page = "MainMenu/HomeScreenPanel/Content/";

class HomeScreenPanelManagerTest : public testsupport::ProfileFixture {
protected:
    // The home panel has been shown once and left, as a player who looked at it before.
    HomeScreenPanelManagerTest() {
        OpenHome();
        LeaveHome();
    }
    VLPlayerData& Data() { return GameDataAssets::PlayerData(); }
    UserPostScrollViewAdapter& Grid() {
        return *At("MainMenu/HomeScreenPanel").GetComponent<HomeScreenPanelManager>()->userPostAdapter;
    }
    void OpenHome() {
        VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::ProfilePanel);
        Seconds(0.6);
    }
    void LeaveHome() {
        VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::UploadPanel);
        Seconds(0.6);
    }
    engine::Color TabColor(const std::string& tab) {
        return At(Page + "Tabs/" + tab + "/Icon").GetComponent<engine::Image>()->GetColor();
    }
};

// The counters start wrong in both directions: 5 posts are too few and 4 memes too many. All seven
// posts fit on the first page, so the real numbers are known at once and the meme counter may go
// down to 2.
TEST_F(HomeScreenPanelManagerTest, TheLastPageSetsTheCountersToWhatTheServiceHolds) {
    Data().post(5);
    Data().MemePostCount(4);
    Posts(Social(), 3, UserPostType::dressup);
    // The last argument is the number the new posts start from, so numbering goes on after the
    // three before.
    Posts(Social(), 2, UserPostType::meme, 3);
    Posts(Social(), 1, UserPostType::food, 5);
    Posts(Social(), 1, UserPostType::travel, 6);
    OpenHome();
    EXPECT_EQ(Grid().ItemCount(), 7);
    EXPECT_EQ(Data().post(), 7);
    EXPECT_EQ(Data().DressupPostCount(), 3u);
    EXPECT_EQ(Data().MemePostCount(), 2u) << "lowered once every page was read";
    EXPECT_EQ(Data().FoodPostCount(), 1u);
    EXPECT_EQ(Data().TravelPostCount(), 1u);
    EXPECT_TRUE(Shows(Page + "Gallery/Posts/Grid/Content/Item6"));
    EXPECT_FALSE(Shows(Page + "Gallery/NoPosts"));
}

// The first page brings 15 of 18 posts. The total stays at 20, because more posts may follow,
// while the meme counter rises to 15. Only the second page proves that there are 18, and then the
// total drops.
TEST_F(HomeScreenPanelManagerTest, WhilePagesAreMissingTheCounterOnlyGrows) {
    Data().post(20);
    Posts(Social(), 18);
    OpenHome();
    ASSERT_EQ(Grid().ItemCount(), 15);
    EXPECT_EQ(Data().post(), 20);
    EXPECT_EQ(Data().MemePostCount(), 15u);
    // Acts as a pull at the end of the grid, which asks for the next page.
    Grid().OnPullReleased(-1.0f);
    Frames(4);
    EXPECT_EQ(Grid().ItemCount(), 18);
    EXPECT_EQ(Data().post(), 18);
    EXPECT_EQ(Data().MemePostCount(), 18u);
}

TEST_F(HomeScreenPanelManagerTest, TheGridReloadsOnlyAfterANewPost) {
    Posts(Social(), 2);
    Data().post(2);
    OpenHome();
    ASSERT_EQ(Grid().ItemCount(), 2);
    // The next showing may skip its request only because the loaded posts count as cached.
    ASSERT_TRUE(AssetManager::Instance().AssetsCached());
    LeaveHome();
    Social().Control().ClearCalls();
    OpenHome();
    EXPECT_EQ(GridRequests(), 0u);

    LeaveHome();
    Posts(Social(), 1, UserPostType::meme, 2);
    // The higher count stands for the new post here, since it was made on the service directly and
    // not through the game.
    Data().post(3);
    OpenHome();
    EXPECT_EQ(GridRequests(), 1u);
    ASSERT_EQ(Grid().ItemCount(), 3);
    // The newest post comes first; numbering starts at 0, so the third is "Post 2".
    EXPECT_EQ(Grid().Data.front().PostContent.description, "Post 2");
}

// An empty answer is believed at once when the counter is 0. With 3 posts on the counter it is
// doubted, so the load starts over once, and the second empty answer is accepted.
TEST_F(HomeScreenPanelManagerTest, AnEmptyAnswerShowsTheNoPostsMessageAfterOneRestartWhenThePlayerHasPosted) {
    for (const int posted : {0, 3}) {
        SCOPED_TRACE(posted);
        Data().post(posted);
        // Without this, the second round could take the first round's result as cached and send no
        // request.
        AssetManager::Instance().SetAssetsCached(false);
        Social().Control().ClearCalls();
        OpenHome();
        EXPECT_EQ(GridRequests(), posted == 0 ? 1u : 2u);
        EXPECT_TRUE(Shows(Page + "Gallery/NoPosts"));
        EXPECT_FALSE(Shows(Page + "Gallery/Posts"));
        LeaveHome();
    }
}

TEST_F(HomeScreenPanelManagerTest, TheTaggedTabOnlyShowsComingSoonAndTheSelectedTabIsColoured) {
    OpenHome();
    EXPECT_EQ(TabColor("Posts"), HomeScreenPanelManager::ActiveColor);
    EXPECT_EQ(TabColor("Tagged"), HomeScreenPanelManager::InactiveColor);
    Tap(Page + "Tabs/Tagged");
    const auto& popups = platform::Views::Current().Popups();
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back()->templateName, "ComingSoonPopUp");
    EXPECT_TRUE(popups.back()->shown);
    EXPECT_TRUE(Visible("HomeScreenPanel"));
    // Checked again after the tap: the popup must leave the selection, both colour and indicator,
    // on the posts tab.
    EXPECT_EQ(TabColor("Posts"), HomeScreenPanelManager::ActiveColor);
    EXPECT_TRUE(Shows(Page + "Tabs/Posts/Indicator"));
    EXPECT_FALSE(Shows(Page + "Tabs/Tagged/Indicator"));
}

}  // namespace
}  // namespace vellora
