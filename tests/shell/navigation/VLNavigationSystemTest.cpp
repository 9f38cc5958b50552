/*
 * Checks how the main menu switches panels, by comparing the recorded view calls with expected
 * lists. The fixture registers one view per panel name and then creates the navigation component.
 * A test notes the length of the call record, acts, and reads only what was added after that mark.
 * Two integers, the current and the previous panel, carry the history: ShowPanel shifts them,
 * BackPanel decides from them where to go, and HidePanel leaves them alone.
 */
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/views/Views.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {
namespace {

using Panel = VLNavigationSystem::PanelType;

// The panel types are stored and bound by number; these must never move.
constexpr Panel AllPanels[] = {
    Panel::ProfilePanel,        Panel::WardrobePanel,          Panel::StatsPanel,
    Panel::ShopPanel,           Panel::SettingsPanel,          Panel::EditProfilePanel,
    Panel::ChangeAvatarPanel,   Panel::LevelUpPanel,           Panel::DisplayImagePanel,
    Panel::CreditsPanel,        Panel::PopupPanel,             Panel::TopPanel,
    Panel::BottomPanel,         Panel::LevelInfo,              Panel::UploadDetails,
    Panel::ChoicePanel,         Panel::BestShotPanel,          Panel::LeaderboardPanel,
    Panel::AchievementsPanel,   Panel::DressupPanel,           Panel::TopicSelectionPanel,
    Panel::TravelGamePanel,     Panel::TransitionAnimationsPanel, Panel::FoodMealSelectionPanel,
    Panel::UserFeedPanel,       Panel::SearchFriendPanel,      Panel::FriendsProfilePanel,
    Panel::GameStatsPanel,      Panel::UploadPanel,            Panel::UploadImagePanel,
    Panel::FeedSinglePostPanel, Panel::UploadedImagePanel,     Panel::TopicPanel,
    Panel::TemplateSelectionPanel, Panel::SelectCountryPanel,  Panel::FoodGamePanel,
    Panel::NotificationPanel,   Panel::FriendsListPanel,       Panel::PostCommentsPanel,
    Panel::FeedbackPanel,       Panel::BugReportPanel,         Panel::FeaturePanel,
};
// Together with the next assertion this fixes the whole numbering: the list is as long as
// PanelCount and each value equals its index, so there are no gaps or duplicates.
static_assert(std::size(AllPanels) == VLNavigationSystem::PanelCount);
// The lambda is called during compilation, so inserting a panel type in the middle of the enum
// stops the build. BottomPanel has to stay 12 and DressupPanel 19, for example, and the tests
// below use those numbers directly.
static_assert([] {
    for (std::size_t i = 0; i < std::size(AllPanels); ++i) {
        if (static_cast<std::size_t>(AllPanels[i]) != i) return false;
    }
    return true;
}());

// The main menu as its scene lays it out: one view per panel name, the home and feed views under their second
// names too, and the bottom bar shown.
class NavigationTest : public testsupport::EngineTest {
protected:
    // Recording is switched on first. Only the bottom bar starts active, which is the state the
    // back rules take as normal.
    NavigationTest() {
        views->SetRecording(true);
        auto& scene = TestScene();
        const auto& names = VLNavigationSystem::DefaultPanelNames();
        for (const auto& name : names) {
            auto& node = scene.CreateRoot(name);
            node.SetActive(name == "BottomPanel");
            views->Register("MainMenu", name, node);
        }
        // The name table calls these views HomeScreenPanel and FeedPanel. Going back from a single
        // post asks for UserFeedPanel, so without the second name that call would find no view and
        // fail the check in CallsSince.
        views->Register("MainMenu", "ProfilePanel", *scene.Find("HomeScreenPanel"));
        views->Register("MainMenu", "UserFeedPanel", *scene.Find("FeedPanel"));
        nav = &scene.CreateRoot("Navigation").AddComponent<VLNavigationSystem>();
    }
    // The view calls made since `mark`, as "show X" / "hide X" (" instant" added for instant ones).
    std::vector<std::string> CallsSince(std::size_t mark) const {
        // The mark is an index into a record that keeps growing, so it has to be taken just before
        // the action under test. Each call is also checked to address a known view of the main
        // menu; these checks do not stop the test, so the full list still reaches the comparison.
        std::vector<std::string> out;
        const auto& calls = views->Calls();
        for (std::size_t i = mark; i < calls.size(); ++i) {
            EXPECT_TRUE(calls[i].known) << calls[i].name << " is no view of the scene";
            EXPECT_EQ(calls[i].category, "MainMenu");
            out.push_back((calls[i].kind == platform::ViewEventKind::Show ? "show " : "hide ") + calls[i].name +
                          (calls[i].instant ? " instant" : ""));
        }
        return out;
    }
    // The 41 hides with which every ShowPanel starts: each panel but the bottom bar, in table order.
    static std::vector<std::string> CloseAllCalls() {
        // The table has 42 names, and leaving out the bottom bar gives the 41 hides. The order
        // matters because the tests compare whole lists.
        std::vector<std::string> out;
        for (const auto& name : VLNavigationSystem::DefaultPanelNames()) {
            if (name != "BottomPanel") out.push_back("hide " + name);
        }
        return out;
    }
    static std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // This initialiser runs before the constructor body, which already registers views through it.
    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(std::make_shared<platform::Views>());
    VLNavigationSystem* nav = nullptr;
};

// One row of the back table. The panels in shown are opened in order, the bar is then hidden if
// asked, and BackPanel runs backs times. The last two fields are the history expected afterwards,
// where -1 stands for no panel.
struct BackCase {
    const char* name;
    std::vector<Panel> shown;  // ShowPanel calls before going back
    bool bottomBarHidden;
    int backs;
    std::vector<std::string> calls;  // what the backs do, in order
    int current;
    int previous;
};

// The order of the rows follows the order of the rules, since several can match at once. With no
// usable history, or when coming from the level-up, picture or popup panel, back goes home and
// clears the history. Dress-up also goes home but keeps both numbers, so a second back repeats the
// same calls. Single posts lead to the feed, and any other pair returns to the previous panel.
TEST_F(NavigationTest, BackFollowsItsRulesInOrder) {
    const BackCase cases[] = {
        {"nothing shown yet: the home panel is hidden", {}, false, 1, {"hide HomeScreenPanel"}, 0, -1},
        {"first panel, no history", {Panel::ShopPanel}, false, 1, {"hide ShopPanel", "show HomeScreenPanel"}, 0, -1},
        {"from the level-up panel", {Panel::LevelUpPanel, Panel::StatsPanel}, false, 1,
         {"hide StatsPanel", "show HomeScreenPanel"}, 0, -1},
        {"from the picture panel", {Panel::DisplayImagePanel, Panel::StatsPanel}, false, 1,
         {"hide StatsPanel", "show HomeScreenPanel"}, 0, -1},
        {"from the popup panel", {Panel::PopupPanel, Panel::StatsPanel}, false, 1,
         {"hide StatsPanel", "show HomeScreenPanel"}, 0, -1},
        {"from dress-up, twice: home both times and both panels kept",
         {Panel::DressupPanel, Panel::ShopPanel},
         false,
         2,
         {"hide ShopPanel", "show HomeScreenPanel", "hide ShopPanel", "show HomeScreenPanel"},
         3,
         19},
        {"dress-up twice: the dress-up rule comes before the same-panel rule",
         {Panel::DressupPanel, Panel::DressupPanel}, false, 1, {"hide DressupPanel", "show HomeScreenPanel"}, 19,
         19},
        {"comments of a single post: back to the feed list", {Panel::FeedSinglePostPanel, Panel::PostCommentsPanel},
         false, 1, {"hide PostCommentsPanel", "show UserFeedPanel"}, 30, -1},
        {"single post twice: the single-post rule comes before the same-panel rule",
         {Panel::FeedSinglePostPanel, Panel::FeedSinglePostPanel}, false, 1,
         {"hide FeedSinglePostPanel", "show UserFeedPanel"}, 30, -1},
        {"the same panel twice", {Panel::EditProfilePanel, Panel::EditProfilePanel}, false, 1,
         {"hide EditProfilePanel", "show HomeScreenPanel"}, 0, -1},
        {"any other pair, bottom bar shown", {Panel::WardrobePanel, Panel::ShopPanel}, false, 1,
         {"hide ShopPanel", "show WardrobePanel"}, 1, -1},
        {"any other pair, bottom bar hidden: it comes back first", {Panel::WardrobePanel, Panel::ShopPanel}, true, 1,
         {"show BottomPanel", "hide ShopPanel", "show WardrobePanel"}, 1, -1},
        {"back twice from a pair: the previous panel, then home", {Panel::WardrobePanel, Panel::ShopPanel}, false,
         2, {"hide ShopPanel", "show WardrobePanel", "hide WardrobePanel", "show HomeScreenPanel"}, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one component, so the history is reset and the bottom bar shown again; a
        // row that hid the bar would otherwise change the calls of the next one.
        nav->currentPanelInt = -1;
        nav->previousPanelInt = -1;
        views->Show("MainMenu", "BottomPanel", true);
        for (Panel panel : c.shown) nav->ShowPanel(panel);
        if (c.bottomBarHidden) views->Hide("MainMenu", "BottomPanel", true);
        // Taken after the setup, so the many hides made by ShowPanel stay out of the comparison.
        const std::size_t mark = views->Calls().size();
        // Going back from Wardrobe and then Shop starts with current 3 and previous 1. The first
        // back shows Wardrobe and leaves 1 and -1; the second finds no previous panel and goes
        // home, leaving 0 and -1.
        for (int i = 0; i < c.backs; ++i) nav->BackPanel();
        EXPECT_EQ(CallsSince(mark), c.calls);
        EXPECT_EQ(nav->currentPanelInt, c.current);
        EXPECT_EQ(nav->previousPanelInt, c.previous);
    }
}

TEST_F(NavigationTest, ShowPanelHidesTheOthersAndRemembersTheLastTwo) {
    EXPECT_EQ(VLNavigationSystem::Instance(), nav);
    testsupport::LogCapture log;
    const bool debug = engine::Log::DebugEnabled();
    // The message is expected while debug logging is on. The old setting is put back right after
    // the call so that it does not leak into other tests.
    engine::Log::SetDebugEnabled(true);
    std::size_t mark = views->Calls().size();
    nav->ShowPanel(Panel::ShopPanel, true);
    engine::Log::SetDebugEnabled(debug);
    EXPECT_TRUE(log.Contains("Showing panel: 3"));
    // Only the final show is instant; the hides that clear the screen are not, even though the
    // caller asked for an instant switch.
    EXPECT_EQ(CallsSince(mark), Join(CloseAllCalls(), {"show ShopPanel instant"}));
    EXPECT_EQ(nav->currentPanelInt, 3);
    EXPECT_EQ(nav->previousPanelInt, -1);

    mark = views->Calls().size();
    nav->ShowPanel(Panel::StatsPanel);
    // After the general hides, the current panel is hidden once more by its number, and from the
    // third call on the previous one too. That looks redundant for Shop, but it is the only way
    // the bottom bar gets hidden, as the general pass skips it.
    EXPECT_EQ(CallsSince(mark), Join(CloseAllCalls(), {"hide ShopPanel", "show StatsPanel"}));
    mark = views->Calls().size();
    // The overload that takes a number follows the same path as the one that takes the enum.
    nav->ShowPanel(static_cast<int>(Panel::WardrobePanel), false);
    EXPECT_EQ(CallsSince(mark), Join(CloseAllCalls(), {"hide StatsPanel", "hide ShopPanel", "show WardrobePanel"}));
    EXPECT_EQ(nav->currentPanelInt, 1);
    EXPECT_EQ(nav->previousPanelInt, 2);

    // The shows and hides were not all instant, so they get a second to finish before visibility
    // is read.
    Seconds(1.0);
    for (const auto& name : VLNavigationSystem::DefaultPanelNames()) {
        EXPECT_EQ(views->IsVisible("MainMenu", name), name == "WardrobePanel" || name == "BottomPanel") << name;
    }

    // Hiding leaves what back refers to.
    mark = views->Calls().size();
    nav->HidePanel(Panel::BottomPanel, true);
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"hide BottomPanel instant"}));
    EXPECT_EQ(nav->currentPanelInt, 1);
    EXPECT_EQ(nav->previousPanelInt, 2);
}

TEST_F(NavigationTest, EveryPanelTypeShowsItsViewAndTheBottomBarIsHiddenOnlyAsCurrentOrPrevious) {
    for (Panel panel : AllPanels) {
        const int id = static_cast<int>(panel);
        SCOPED_TRACE(id);
        // ShowPanel overwrites both numbers, so they are read beforehand to work out what it
        // should hide.
        const int current = nav->currentPanelInt;
        const int previous = nav->previousPanelInt;
        const std::size_t mark = views->Calls().size();
        nav->ShowPanel(panel);
        const auto calls = CallsSince(mark);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "show " + VLNavigationSystem::DefaultPanelNames()[id]);
        // Each comparison counts as 0 or 1. Showing panel 13 hides the bar because 12 is current,
        // showing 14 hides it because 12 is previous, and from 15 on it is left alone again.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "hide BottomPanel"), (current == 12) + (previous == 12));
        EXPECT_EQ(nav->currentPanelInt, id);
        EXPECT_EQ(nav->previousPanelInt, current);
    }
}

// An id has to be checked before anything is hidden. Otherwise a bad id would clear the screen and
// show nothing, and the stored numbers could no longer be used to go back.
TEST_F(NavigationTest, AnIdOutsideTheTableTouchesNoView) {
    nav->ShowPanel(Panel::ShopPanel);
    nav->ShowPanel(Panel::StatsPanel);
    testsupport::LogCapture log;
    const std::size_t mark = views->Calls().size();
    nav->ShowPanel(-1, false);
    nav->ShowPanel(VLNavigationSystem::PanelCount, true);
    nav->HidePanel(static_cast<Panel>(VLNavigationSystem::PanelCount));
    // Thirteen entries cover ids 0 to 12, so DressupPanel, 19, is a valid type without a row. The
    // check therefore has to use the actual length of the table and not PanelCount.
    nav->PanelName.resize(13);  // a scene table that stops after the bottom bar
    nav->ShowPanel(Panel::DressupPanel);
    EXPECT_TRUE(CallsSince(mark).empty());
    // One error for each of the four calls.
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_EQ(nav->currentPanelInt, 2);
    EXPECT_EQ(nav->previousPanelInt, 3);
}

// Views are found by name, so renaming an entry would leave code that addresses the panel by that
// name without a view. The enum name and the view name may differ, as with UserFeedPanel and
// FeedPanel.
TEST(NavigationNames, TheTableUsesTheNamesOtherScreensAddress) {
    const auto& names = VLNavigationSystem::DefaultPanelNames();
    // Stops the test if the table has the wrong length, because the loop below indexes it by panel
    // number.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(VLNavigationSystem::PanelCount));
    const std::pair<Panel, const char*> addressed[] = {
        {Panel::ProfilePanel, "HomeScreenPanel"},   {Panel::StatsPanel, "StatsPanel"},
        {Panel::ShopPanel, "ShopPanel"},            {Panel::TopPanel, "TopPanel"},
        {Panel::BottomPanel, "BottomPanel"},        {Panel::BestShotPanel, "BestShotPanel"},
        {Panel::LeaderboardPanel, "LeaderboardPanel"}, {Panel::AchievementsPanel, "AchievementsPanel"},
        {Panel::DressupPanel, "DressupPanel"},      {Panel::UserFeedPanel, "FeedPanel"},
        {Panel::GameStatsPanel, "GameStatsPanel"},  {Panel::UploadPanel, "UploadPanel"},
        {Panel::UploadImagePanel, "UploadImagePanel"}, {Panel::UploadedImagePanel, "UploadedImagePanel"},
        {Panel::TopicPanel, "TopicPanel"},          {Panel::TemplateSelectionPanel, "TemplateSelectionPanel"},
    };
    for (const auto& [panel, name] : addressed) EXPECT_EQ(names[static_cast<std::size_t>(panel)], name);
    // Duplicates become neighbours once sorted. A copy is sorted because the position in the table
    // is the panel id.
    std::vector<std::string> sorted(names);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "one view per panel";
}

}  // namespace
}  // namespace vellora
