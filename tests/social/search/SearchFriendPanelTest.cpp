/*
 * Sets the text of the friend search field and reads back the rows, the visible sub-panels and the
 * calls that reached the social service. An empty field lists suggestions, a long enough text
 * sends a search, and a row leads on to friend requests or the profile panel. Held and failed
 * calls stand for late and refused answers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/profile/ProfileFixture.h"
#include "social/profile/ViewUserProfile.h"
#include "social/search/SearchFriendsManager.h"
#include "social/search/SearchFriendsScrollViewAdapter.h"

namespace vellora {
namespace {

const std::string Panel = "MainMenu/SearchFriendPanel/Content/";

class SearchFriendPanelTest : public testsupport::ProfileFixture {
protected:
    void Open() {
        VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::SearchFriendPanel, true);
        Seconds(0.2);
    }
    // Replaces the whole text at once, so "bea" does not pass through "b" and "be". Three frames
    // are enough for a search to be sent and, unless held, answered.
    void Type(const std::string& text) {
        At(Panel + "SearchBar/Field").GetComponent<engine::InputField>()->SetText(text);
        Frames(3);
    }
    SearchFriendsScrollViewAdapter& Adapter() { return *SearchFriendsManager::Instance->scrollViewAdapter; }
    // Reads the adapter's data and not the scene, so the names can be checked even while the Users
    // list is hidden.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& row : Adapter().rows.Data) names.push_back(row.Username);
        return names;
    }
    std::vector<std::string> Searches() {
        std::vector<std::string> texts;
        for (const auto& call : Social().Control().CallsOf("FindUsers")) texts.push_back(call.arguments.front());
        return texts;
    }
    std::string RowPath(int index) { return Panel + "Users/List/Content/Item" + std::to_string(index) + "/Card/"; }
};

TEST_F(SearchFriendPanelTest, OnlyMoreThanTwoCharactersSearchAndAnEmptyFieldListsTheSuggestions) {
    Player("Bea Tester");
    Player("Ben");
    Open();
    EXPECT_TRUE(Visible("SearchFriendPanel"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ben ", "Bea Tester "})) << "the suggestions, newest user first";
    struct Case {
        std::string text;
        bool searches, clearShown;
    };
    // Lengths count UTF-16 units: the emoji takes two.
    const std::vector<Case> cases = {
        {"b", false, true}, {"be", false, true}, {"\xF0\x9F\x98\x80", false, true},
        {"\xF0\x9F\x98\x80" "a", true, true}, {"bea", true, true}, {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        Social().Control().ClearCalls();
        Type(c.text);
        EXPECT_EQ(Searches(), c.searches ? std::vector<std::string>{c.text} : std::vector<std::string>{});
        if (c.searches) {
            EXPECT_EQ(Social().Control().CallsOf("FindUsers").front().arguments[1], "20");
        }
        EXPECT_EQ(At(Panel + "SearchBar/ClearButton").ActiveSelf(), c.clearShown);
        if (c.text == "bea") {
            EXPECT_TRUE(At(Panel + "Users").ActiveSelf());
            EXPECT_EQ(Names(), std::vector<std::string>{"Bea Tester "});
        }
        if (c.text.empty()) {
            EXPECT_EQ(Social().Control().CallsOf("GetSuggestedFriends").size(), 1u);
        }
    }
}

TEST_F(SearchFriendPanelTest, OnlyTheNewestSearchFillsTheListAndTheOwnRowIsLeftOut) {
    Player("Bea Tester");
    Player("Ben");
    platform::UserUpdate me;
    me.displayName = "Bea Myself";
    Social().UpdateUser(me, {}, {});
    // The service now includes the searching player, and "Bea Myself" matches "bea", so it is up
    // to the panel to leave that row out.
    Social().SetSearchIncludesCurrentUser(true);
    Open();
    Social().Control().Hold("FindUsers");
    Type("bea");
    Type("ben");
    const auto held = Social().Control().Held();
    ASSERT_EQ(held.size(), 2u);
    Social().Control().Release(held[1].id);  // the newest first, the older after it
    Frames(2);
    // If this older answer were accepted, the list would change from Ben to Bea Tester.
    Social().Control().Release(held[0].id);
    Frames(2);
    EXPECT_EQ(Names(), std::vector<std::string>{"Ben "});

    Social().Control().Hold("FindUsers", false);
    Type("bea");
    EXPECT_EQ(Names(), std::vector<std::string>{"Bea Tester "}) << "the player's own row is not listed";
}

TEST_F(SearchFriendPanelTest, ANoMatchShowsTheEmptyPanelAndAFailureRetriesOnlyAfterABackOff) {
    Player("Bea Tester");
    Open();
    Type("zzz");
    EXPECT_TRUE(At(Panel + "NoFriendsFound").ActiveSelf());
    EXPECT_FALSE(At(Panel + "Users").ActiveSelf());
    Type("bea");
    EXPECT_TRUE(At(Panel + "Users").ActiveSelf());
    EXPECT_EQ(Names(), std::vector<std::string>{"Bea Tester "});

    Social().Control().FailNext("FindUsers", 1, "offline");
    // "tes" matches inside "Bea Tester", so the retry has a row to bring once the single fault is
    // used up.
    Type("tes");
    EXPECT_TRUE(At(Panel + "NoFriendsFound").ActiveSelf());
    EXPECT_EQ(Names(), std::vector<std::string>{"Bea Tester "}) << "the rows stay behind the empty panel";
    Social().Control().ClearCalls();
    // The retry has to come later than half a second after the failure but within about 1.5
    // seconds, and it repeats the text without any new typing.
    Seconds(0.5);
    EXPECT_TRUE(Searches().empty()) << "no request every frame after a failure";
    Seconds(1.0);
    EXPECT_EQ(Searches(), std::vector<std::string>{"tes"});
    EXPECT_TRUE(At(Panel + "Users").ActiveSelf());
}

TEST_F(SearchFriendPanelTest, RowsShowTheirFriendButtonsAndAddFriendTurnsIntoUnfollow) {
    const std::string bea = Player("Bea Tester").CurrentUser().id;
    Open();
    EXPECT_TRUE(Social().Control().CallsOf("IsFriend").empty()) << "a suggestion shows Add Friend without asking";
    EXPECT_TRUE(At(RowPath(0) + "AddFriend").ActiveSelf());
    EXPECT_FALSE(At(RowPath(0) + "Unfollow").ActiveSelf());

    Type("bea");
    EXPECT_EQ(Social().Control().CallsOf("IsFriend").size(), 1u) << "a searched user is asked about";
    Social().Control().FailNext("AddFriends", 1, "offline");
    Tap(RowPath(0) + "AddFriend");
    Seconds(0.3);
    EXPECT_EQ(TextAt(RowPath(0) + "AddFriend/Label"), "Add Friend");
    EXPECT_TRUE(At(RowPath(0) + "AddFriend").GetComponent<engine::Button>()->Interactable());

    Tap(RowPath(0) + "AddFriend");
    Seconds(0.3);
    EXPECT_FALSE(At(RowPath(0) + "AddFriend").ActiveSelf());
    EXPECT_TRUE(At(RowPath(0) + "Unfollow").ActiveSelf());
    // The hidden button must have its idle label back too, so that it reads correctly if it is
    // shown again.
    EXPECT_EQ(TextAt(RowPath(0) + "AddFriend/Label"), "Add Friend");

    Tap(RowPath(0) + "Name");
    Seconds(0.6);
    EXPECT_TRUE(Visible("FriendsProfilePanel"));
    EXPECT_EQ(ViewUserProfile::Instance->ShownUserId(), bea);
}

}  // namespace
}  // namespace vellora
