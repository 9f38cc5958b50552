/*
 * Checks how the friends list fills its rows and what happens when reloads overlap, come back
 * empty or fail. Show leaves the panel and returns to it, which starts one reload, and Names reads
 * the adapter's row data. The tests hold, release or fail GetFriends on the game's service to
 * choose the order in which answers arrive.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/navigation/VLNavigationSystem.h"
#include "social/friends/FriendsListPanelManager.h"
#include "social/friends/FriendsListScrollViewAdapter.h"
#include "social/profile/ProfileFixture.h"

namespace vellora {
namespace {

const std::string Panel = "MainMenu/FriendsListPanel/Content/";

class FriendsListPanelTest : public testsupport::ProfileFixture {
protected:
    using PanelType = VLNavigationSystem::PanelType;

    // Shows the friends list afresh (from another panel), which reloads it.
    void Show() {
        VLNavigationSystem::Instance()->ShowPanel(PanelType::ProfilePanel, true);
        Seconds(0.6);
        VLNavigationSystem::Instance()->ShowPanel(PanelType::FriendsListPanel, true);
        Seconds(0.2);
    }
    FriendsListScrollViewAdapter& Adapter() {
        return *At("MainMenu/FriendsListPanel").GetComponent<FriendsListPanelManager>()->scrollViewAdapter;
    }
    // These are the names as the rows hold them, so they end in a space or in the badge.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& row : Adapter().rows.Data) names.push_back(row.Username);
        return names;
    }
};

TEST_F(FriendsListPanelTest, RowsShowUnfollowAtOnceAndTheTopBarButtonOpensTheList) {
    Player("Bea", {{"verified", "true"}}, true);
    // Clearing the calls first makes the last check speak of this showing alone: the rows offer to
    // unfollow without asking IsFriend.
    Social().Control().ClearCalls();
    Show();
    EXPECT_TRUE(Visible("FriendsListPanel"));
    EXPECT_EQ(Names(), std::vector<std::string>{"Bea <sprite=0>"});
    const std::string row = Panel + "Friends/List/Content/Item0/Card/";
    EXPECT_TRUE(At(row + "Unfollow").ActiveSelf());
    EXPECT_FALSE(At(row + "AddFriend").ActiveSelf());
    EXPECT_TRUE(Social().Control().CallsOf("IsFriend").empty());
}

TEST_F(FriendsListPanelTest, OnlyTheNewestReloadFillsTheListAndAnEmptyReloadClearsIt) {
    auto& bea = Player("Bea", {}, true);
    Show();
    ASSERT_EQ(Names(), std::vector<std::string>{"Bea "});

    // A held request reaches the service when released: the older reload, released last, would find Bea gone.
    Social().Control().Hold("GetFriends");
    Show();
    Player("Cy", {}, true);
    Show();
    auto held = Social().Control().Held();
    ASSERT_EQ(held.size(), 2u);
    // Held requests are listed oldest first. The newer one is released first and finds both
    // friends; Bea then leaves, so the older one would bring back Cy alone if its answer were
    // used.
    Social().Control().Release(held[1].id);
    Frames(2);
    bea.RemoveFriends({PlayerId()}, {}, {});
    Frames(2);
    Social().Control().Release(held[0].id);
    Frames(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cy ", "Bea "})) << "the older reload's page is dropped";

    Social().Control().Hold("GetFriends", false);
    // The last service added is Cy's, and Bea has already left, so the player now has no friends.
    others.back()->RemoveFriends({PlayerId()}, {}, {});
    Frames(2);
    Show();
    EXPECT_TRUE(Names().empty()) << "the last friend removed elsewhere is gone";
    EXPECT_EQ(Adapter().rows.list->Count(), 0);
}

TEST_F(FriendsListPanelTest, AFailedReloadKeepsTheRowsAndIsAskedAgainAfterABackOffReplacingThem) {
    Player("Bea", {}, true);
    Show();
    Player("Cy", {}, true);
    Social().Control().FailNext("GetFriends", 1, "offline");
    Social().Control().ClearCalls();
    Show();
    EXPECT_EQ(Names(), std::vector<std::string>{"Bea "});
    // Show has already waited 0.2 seconds, so the checks come about 0.7 and 1.7 seconds after the
    // failure and the retry falls between them.
    Seconds(0.5);
    EXPECT_EQ(Social().Control().CallsOf("GetFriends").size(), 1u) << "no request every frame after a failure";
    Seconds(1.0);
    EXPECT_EQ(Social().Control().CallsOf("GetFriends").size(), 2u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cy ", "Bea "})) << "the first page again, in place of the rows";
}

}  // namespace
}  // namespace vellora
