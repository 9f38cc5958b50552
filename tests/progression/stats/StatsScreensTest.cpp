/*
 * Checks the player's statistics panel, the profile header and the tabs of the stats screen, all
 * fed from one shared player record. The screens differ in when they read it: the statistics panel
 * reads on being shown and then stands still, while the header follows each change these tests
 * make at once. The tab test works through named views and popup templates, which must exist
 * before the tabs are used, and tells the outcome from which views are visible and how many popups
 * were shown.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/stats/StatsPanelManager.h"
#include "progression/stats/VLPlayerStatsManager.h"
#include "progression/stats/VLProfileManager.h"
#include "shell/ShellServicesFixture.h"
#include "shell/popups/ComingSoonManager.h"
#include "shell/popups/InGameNotificationManager.h"

namespace vellora {
namespace {

class StatsScreensTest : public testing::ShellServicesTest {
protected:
    engine::Text& AddText(engine::Node& parent, const std::string& name) {
        return parent.AddChild(name).AddComponent<engine::Text>();
    }

    // Popup templates of a label and two buttons.
    void Template(const std::string& name) {
        // Slots are numbered in the order they are added, so Button0 must be registered before
        // Button1.
        engine::Node& node = TestScene().CreateRoot(name);
        auto& popup = views->RegisterTemplate(name, node);
        popup.AddLabelSlot(AddText(node, "Label"));
        popup.AddButtonSlot(node.AddChild("Button0").AddComponent<engine::Button>());
        popup.AddButtonSlot(node.AddChild("Button1").AddComponent<engine::Button>());
    }

    // The pointers are borrowed from the records that views owns. The list keeps the order in
    // which popups were recorded, so back() is the latest one.
    std::vector<const platform::PopupRecord*> Shown(const std::string& name) const {
        std::vector<const platform::PopupRecord*> shown;
        for (const auto& record : views->Popups()) {
            if (record->templateName == name && record->shown) shown.push_back(record.get());
        }
        return shown;
    }

    VLPlayerData player;
};

TEST_F(StatsScreensTest, TheLevelLineAndBarFollowTheStoredLevel) {
    // The stored level picks the threshold, not the follower count: level 1 needs 3000, so 1500
    // fills half the bar, and 4500 would give 1.5 but is held at 1. Level 15 has no next threshold
    // and shows a fixed fill of 0.2 whatever the followers. Stored levels of 0 and 40 are read as
    // 1 and 15.
    const struct {
        std::int32_t stored;
        std::uint64_t followers;
        std::string level, requirement;
        float fill;
    } cases[] = {
        {1, 1500, "Level 1", "1.5K/3K", 0.5f},
        {2, 0, "Level 2", "0/10K", 0.0f},
        {15, 60'000'000, "Level 15", "60M/Infinite", 0.2f},
        // Followers past the threshold before the level check: the bar is full, not beyond.
        {1, 4500, "Level 1", "4.5K/3K", 1.0f},
        // A broken record's level reads as the nearest level.
        {0, 10, "Level 1", "10/3K", 10.0f / 3000.0f},
        {40, 10, "Level 15", "10/Infinite", 0.2f},
    };
    engine::Node& panel = TestScene().CreateRoot("Stats");
    // Kept inactive while the component is added and its fields are set, so that the first show
    // finds everything connected.
    panel.SetActive(false);
    auto& stats = panel.AddComponent<VLPlayerStatsManager>();
    stats.PlayerData = &player;
    stats.levelText = &AddText(panel, "Level");
    stats.followerRequirementsText = &AddText(panel, "Followers");
    stats.progressImage = &panel.AddChild("Bar").AddComponent<engine::Image>();
    for (const auto& each : cases) {
        player.PlayerLastLevel(each.stored);
        player.follower(each.followers);
        // Showing the panel is what fills the texts, so each case must also hide it again;
        // otherwise the next SetActive(true) would change nothing and the old values would stay.
        panel.SetActive(true);
        EXPECT_EQ(stats.levelText->GetText(), each.level) << each.stored << " " << each.followers;
        EXPECT_EQ(stats.followerRequirementsText->GetText(), each.requirement) << each.followers;
        EXPECT_FLOAT_EQ(stats.progressImage->FillAmount(), each.fill) << each.followers;
        panel.SetActive(false);
    }
}

TEST_F(StatsScreensTest, CountersAreReadEachTimeThePanelShowsAndOnePiecesOnlyForFemaleAvatars) {
    engine::Node& panel = TestScene().CreateRoot("Stats");
    panel.SetActive(false);
    auto& stats = panel.AddComponent<VLPlayerStatsManager>();
    stats.PlayerData = &player;
    stats.travelUplaodsText = &AddText(panel, "Travel");
    stats.maximumLikesText = &AddText(panel, "MaxLikes");
    engine::Node& row = panel.AddChild("OnePieceRow");
    stats.OnePieceRow = &row;
    // The text named travelUplaodsText is fed by this counter.
    player.verifiedShopPost(7);
    // More than a signed 32-bit number can hold, and expected in full, not shortened as follower
    // counts are.
    player.maximumLikes(3'000'000'000ull);
    // Gender is set on the class and not on this player, so it must be given a value here rather
    // than assumed from a fresh object.
    VLPlayerData::gender(VLPlayerData::Gender::Male);
    panel.SetActive(true);
    EXPECT_EQ(stats.travelUplaodsText->GetText(), "7");
    EXPECT_EQ(stats.maximumLikesText->GetText(), "3000000000");
    EXPECT_FALSE(row.ActiveSelf());

    // Not followed while shown; read again at the next show.
    player.verifiedShopPost(8);
    EXPECT_EQ(stats.travelUplaodsText->GetText(), "7");
    VLPlayerData::gender(VLPlayerData::Gender::Female);
    // Hiding and showing again is needed for both the counter and the row, since neither follows a
    // change while the panel stays visible.
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(stats.travelUplaodsText->GetText(), "8");
    EXPECT_TRUE(row.ActiveSelf());
}

TEST_F(StatsScreensTest, TheHeaderWritesChangesAtOnceAndMarksTheVerified) {
    EXPECT_EQ(VLProfileManager::NameLine("bea", true), "bea <sprite=0>");
    // The space after the name stays even without the mark, so the other header checks expect "bea
    // " as well.
    EXPECT_EQ(VLProfileManager::NameLine("bea", false), "bea ");

    player.username("bea");
    player.post(3);
    player.follower(1200);
    engine::Node& node = TestScene().CreateRoot("Header");
    auto& header = node.AddComponent<VLProfileManager>();
    header.playerData = &player;
    header.avatarSprite = {"icon0.svg", "icon1.svg", "icon2.svg"};
    header.avatarImage = &node.AddChild("Avatar").AddComponent<engine::Image>();
    header.userNameText = &AddText(node, "Name");
    header.description = &AddText(node, "Bio");
    header.postCountText = &AddText(node, "Posts");
    header.followersCountText = &AddText(node, "Followers");
    // The header fills its texts from the player on its first frame, so the fields and the
    // starting values must be set before it.
    Frames(1);
    EXPECT_EQ(header.userNameText->GetText(), "bea ");
    EXPECT_EQ(header.followersCountText->GetText(), "1.2K");
    EXPECT_EQ(header.postCountText->GetText(), "3");

    // Set before the name, so that the line written for the new name already carries the mark.
    player.IsVerified(true);
    player.username("bea2");
    player.bio("hello");
    player.follower(2500);
    // No frame has run since the changes, so these texts must have been written during the setter
    // calls themselves.
    EXPECT_EQ(header.userNameText->GetText(), "bea2 <sprite=0>");
    EXPECT_EQ(header.description->GetText(), "hello");
    EXPECT_EQ(header.followersCountText->GetText(), "2.5K");
    // Refresh rolls from the value it last rolled to, which the change events leave alone.
    EXPECT_EQ(header.lastFollowerValue, 1200u);

    // An avatar number outside the icons shows icon 0.
    for (const auto& [number, icon] : std::vector<std::pair<std::int32_t, std::string>>{
             {2, "icon2.svg"}, {3, "icon0.svg"}, {-1, "icon0.svg"}}) {
        header.AvatarImageChanged(number);
        EXPECT_EQ(header.avatarImage->ArtFile(), icon) << number;
    }
}

TEST_F(StatsScreensTest, TheTabsSwitchTheirViewsAndBestShotsNeedThreeFilledEntries) {
    // The three views begin hidden, so that a view found visible later was opened by the tabs.
    for (const char* view : {"LeaderboardPanel", "AchievementsPanel", "BestShotPanel"}) MainMenuView(view, false);
    Template(InGameNotificationManager::TemplateName);
    Template(ComingSoonManager::ComingSoonTemplate);
    // The achievements tab answers with this manager's popup, so one must be in the scene along
    // with its template.
    TestScene().CreateRoot("ComingSoon").AddComponent<ComingSoonManager>();
    engine::Node& node = TestScene().CreateRoot("GameStats");
    auto& tabs = node.AddComponent<StatsPanelManager>();
    tabs.playerData = &player;
    tabs.leaderboardSelected = &node.AddChild("LeaderboardSelected");
    tabs.achievementsSelected = &node.AddChild("AchievementsSelected");
    tabs.bestShotSelected = &node.AddChild("BestShotSelected");
    Frames(1);

    // A half-visible panel opens nothing; the leaderboard appears once the value reaches 1.
    tabs.OnPanelVisible(0.5f);
    EXPECT_FALSE(views->IsVisible("MainMenu", "LeaderboardPanel"));
    tabs.OnPanelVisible(1.0f);
    EXPECT_TRUE(views->IsVisible("MainMenu", "LeaderboardPanel"));
    EXPECT_TRUE(tabs.leaderboardSelected->ActiveSelf());

    // Achievements only announce that they are coming: the popup appears, but the leaderboard
    // stays open and the tab is not marked as selected.
    tabs.ShowAchievementsPanel();
    EXPECT_EQ(Shown(ComingSoonManager::ComingSoonTemplate).size(), 1u);
    EXPECT_TRUE(views->IsVisible("MainMenu", "LeaderboardPanel"));
    EXPECT_FALSE(tabs.achievementsSelected->ActiveSelf());

    const BestShotPost filled{std::string("a1"), 10};
    // An entry counts only with an id that is present and not empty, so three entries with a blank
    // or missing id are refused just like two good ones. The case that opens must stay last,
    // because a panel already open would break the visibility check of any refused case after it.
    const struct {
        PlayerCloudData::BestShotArray shots;
        bool opens;
    } cases[] = {
        {std::nullopt, false},
        {std::vector<BestShotPost>{filled, filled}, false},
        {std::vector<BestShotPost>{filled, BestShotPost{std::string(""), 0}, filled}, false},
        {std::vector<BestShotPost>{filled, BestShotPost{std::nullopt, 0}, filled}, false},
        {std::vector<BestShotPost>{filled, filled, filled}, true},
    };
    std::size_t warnings = 0;
    for (const auto& each : cases) {
        player.BestShots(each.shots);
        tabs.ShowBestShotsPanel();
        if (!each.opens) ++warnings;
        EXPECT_EQ(views->IsVisible("MainMenu", "BestShotPanel"), each.opens);
        // The count is cumulative: each refusal adds one warning up to 4, and the case that opens
        // must leave it there.
        EXPECT_EQ(Shown(InGameNotificationManager::TemplateName).size(), warnings);
    }
    EXPECT_EQ(Shown(InGameNotificationManager::TemplateName).back()->labels.front(),
              "You need to post at least 3 posts\n to view best shots!");
    // Opening best shots closes the leaderboard and moves the selection mark, so only one tab is
    // active.
    EXPECT_FALSE(views->IsVisible("MainMenu", "LeaderboardPanel"));
    EXPECT_TRUE(tabs.bestShotSelected->ActiveSelf());
    EXPECT_FALSE(tabs.leaderboardSelected->ActiveSelf());
}

}  // namespace
}  // namespace vellora
