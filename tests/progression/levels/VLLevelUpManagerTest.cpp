/*
 * Drives the level-up manager by changing the follower count and watches what follows. The manager
 * turns followers into a level and compares it with the stored one; on a difference it stores the
 * new level, raises OnLevelUp and shows a popup with the items unlocked there. Closing the popup
 * refreshes the profile header and hands the level to the level-pack manager, which may open an
 * offer. When the level stays the same, the header is refreshed at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/ui/Button.h"
#include "platform/views/PopupRecord.h"
#include "progression/levels/LevelPackFixture.h"
#include "progression/levels/VLLevelUpManager.h"

namespace vellora {
namespace {

// Adds a wardrobe catalogue, a level-up manager linked to a real level-pack manager, and counters
// for level changes and header refreshes.
class VLLevelUpManagerTest : public testing::LevelPackTest {
protected:
    VLLevelUpManagerTest() {
        // Two items of the player's gender unlock at level 2, one at level 3; the other gender's never show.
        auto& items = catalogue.WardrobeData[static_cast<int>(VLPlayerData::gender())].WardrobeList;
        items = {Item("Top2", 2), Item("Hat1", 1), Item("Skirt2", 2), Item("Shoes3", 3)};
        catalogue.WardrobeData[1 - static_cast<int>(VLPlayerData::gender())].WardrobeList = {Item("Other2", 2)};
        // Level and followers are set before the manager and the subscription exist, so neither
        // test counters nor popups see them.
        player.PlayerLastLevel(1);
        player.follower(0);
        StartTuning();
        tuning->SetAnswer(LevelUpGameTune::QuestionId, "level_pack_3");
        levels = &TestScene().CreateRoot("Levels").AddComponent<VLLevelUpManager>();
        levels->PlayerData = &player;
        levels->genderData = &catalogue;
        levels->levelPackManager = &Make();
        levels->refreshProfile = [this] { ++headerRefreshes; };
        levelChanges = player.PlayerLevelChanged.Subscribe([this](std::int32_t level) { changes.push_back(level); });
        Frames(1);
    }

    // The popup's template: a label, six pictures and a button.
    void SetUp() override {
        engine::Node& popup = TestScene().CreateRoot(VLLevelUpManager::PopupName);
        auto& made = views->RegisterTemplate(VLLevelUpManager::PopupName, popup);
        made.AddLabelSlot(popup.AddChild("Label").AddComponent<engine::Text>());
        for (int i = 0; i < 6; ++i) {
            made.AddImageSlot(popup.AddChild("Image" + std::to_string(i)).AddComponent<engine::Image>());
        }
        made.AddButtonSlot(popup.AddChild("Button").AddComponent<engine::Button>());
    }

    static WardrobeItem Item(const std::string& sprite, std::int32_t level) {
        WardrobeItem item;
        item.ImageSprite = sprite;
        item.AvailableLevel = level;
        return item;
    }

    // Hides the base fixture's Shown, which tells whether the offer card is visible; tests here
    // ask the card directly. The list holds popups of this manager's template that were really
    // shown, oldest first.
    std::vector<const platform::PopupRecord*> Shown() const {
        std::vector<const platform::PopupRecord*> shown;
        for (const auto& record : views->Popups()) {
            if (record->templateName == VLLevelUpManager::PopupName && record->shown) shown.push_back(record.get());
        }
        return shown;
    }

    VLGenderSpecificData catalogue;
    VLLevelUpManager* levels = nullptr;
    std::vector<std::int32_t> changes;
    int headerRefreshes = 0;
    // Declared last so that it is destroyed first, ending the subscription before the vector its
    // callback writes to goes away.
    engine::Subscription levelChanges;
};

// Checks both sides of the first and last thresholds: 2999 is still level 1 and 3000 is level 2,
// while 50 million reaches level 15, where further growth changes nothing.
TEST_F(VLLevelUpManagerTest, TheFollowersGiveTheLevel) {
    const struct {
        std::uint64_t followers;
        std::int32_t level;
    } cases[] = {{2999, 1}, {3000, 2}, {49'999'999, 14}, {50'000'000, 15}, {1'000'000'000, 15}};
    for (const auto& each : cases) {
        Followers(each.followers);
        EXPECT_EQ(player.PlayerLastLevel(), each.level) << each.followers;
    }
}

TEST_F(VLLevelUpManagerTest, AJumpStoresTheNewLevelOnceWithOnePopup) {
    int raised = 0;
    auto counted = VLLevelUpManager::OnLevelUp.Subscribe([&raised] { ++raised; });
    // From level 1 straight to 4. Levels 2 and 3 are skipped, with no change, event or popup of
    // their own.
    Followers(15000);
    EXPECT_EQ(changes, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->labels, (std::vector<std::string>{"Reached Level 4! You Unlocked"}));

    Followers(16000);  // the same level: nothing
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(Shown().size(), 1u);

    // The comparison is for a different level, not a higher one, so dropping to level 1 stores it
    // and shows a popup as well.
    Followers(100);  // a fall counts as a change too
    EXPECT_EQ(changes, (std::vector<std::int32_t>{4, 1}));
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1]->labels, (std::vector<std::string>{"Reached Level 1! You Unlocked"}));
}

TEST_F(VLLevelUpManagerTest, ThePopupShowsTheReachedLevelsItemsThenBlanks) {
    Followers(3000);
    ASSERT_EQ(Shown().size(), 1u);
    // Items appear in catalogue order when their level equals the reached one, so Hat1 of level 1
    // is absent. Empty names fill the six slots, which clears pictures from an earlier popup.
    EXPECT_EQ(Shown()[0]->images, (std::vector<std::string>{"Top2", "Skirt2", "", "", "", ""}));
    Followers(10000);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1]->images, (std::vector<std::string>{"Shoes3", "", "", "", "", ""}));
    Followers(15000);
    // No item unlocks at level 4, so all six slots are blank.
    EXPECT_EQ(Shown()[2]->images, std::vector<std::string>(6, ""));
}

TEST_F(VLLevelUpManagerTest, ClosingThePopupOffersTheLevelsPack) {
    Followers(3000);
    ASSERT_TRUE(views->PressPopupButton(VLLevelUpManager::PopupName, 0));
    // Time for the variant question to be asked and answered before the card is checked.
    Frames(3);
    EXPECT_EQ(LevelPackManager::CurrentLevelPack(), 2);
    EXPECT_TRUE(card->IsVisible());
    EXPECT_EQ(price->GetText(), "$9.99");
}

TEST_F(VLLevelUpManagerTest, TheHeaderIsRefreshedWhenTheLevelStaysAndWhenThePopupCloses) {
    // 2000 followers are still level 1.
    Followers(2000);
    EXPECT_EQ(headerRefreshes, 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Shown().empty());

    Followers(3000);
    EXPECT_EQ(headerRefreshes, 1) << "a new level waits for its popup's close";
    ASSERT_TRUE(views->PressPopupButton(VLLevelUpManager::PopupName, 0));
    EXPECT_EQ(headerRefreshes, 2);
}

// Replaces SetUp with an empty one, so the popup template is never registered.
class VLLevelUpManagerWithoutPopupTest : public VLLevelUpManagerTest {
protected:
    void SetUp() override {}
};

// The offer hangs on the popup's close, so without a popup none can start. The level and the
// OnLevelUp event do not depend on it.
TEST_F(VLLevelUpManagerWithoutPopupTest, TheLevelIsStoredAndNothingIsOffered) {
    testsupport::LogCapture log;
    int raised = 0;
    auto counted = VLLevelUpManager::OnLevelUp.Subscribe([&raised] { ++raised; });
    Followers(3000);
    Frames(3);
    EXPECT_EQ(player.PlayerLastLevel(), 2);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains("Popup not exist!"));
    EXPECT_EQ(LevelPackManager::CurrentLevelPack(), 0);
}

// The stored 40 reads as 15, which is also the level for 60 million followers, and -2 reads as 1,
// the level for 10 followers. Neither differs from the computed level, so no popup appears.
TEST_F(VLLevelUpManagerTest, AStoredLevelOutsideTheLevelsReadsAsTheNearest) {
    player.PlayerLastLevel(40);
    Followers(60'000'000);
    EXPECT_TRUE(Shown().empty());
    player.PlayerLastLevel(-2);
    Followers(10);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(VLLevelUpManagerTest, AReEnabledManagerStillHearsTheFollowers) {
    levels->SetEnabled(false);
    Followers(3000);
    EXPECT_EQ(player.PlayerLastLevel(), 1);
    levels->SetEnabled(true);
    // Enabling does not catch up by itself in this test; the next follower change brings the level
    // up to date.
    Followers(3001);
    EXPECT_EQ(player.PlayerLastLevel(), 2);
}

}  // namespace
}  // namespace vellora
