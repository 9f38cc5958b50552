/*
 * Shows a level panel for various stored levels and checks the three cards for the previous,
 * current and next level: their items, pictures, captions and visibility. The fixture fills a
 * small catalogue and wires the panel while its node is inactive. Show stores a level and then
 * switches the node off and on, which makes the panel read the level and refill its cards. The
 * same panel is shown repeatedly within a test, so anything left from an earlier level would be
 * noticed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/levelcards/LevelsDetailCardManager.h"
#include "progression/levelcards/LevelsPanelManager.h"
#include "shell/ShellServicesFixture.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {
namespace {

// A level screen of three cards with three picture slots each, over a small catalogue.
class LevelsPanelManagerTest : public testing::ShellServicesTest {
protected:
    LevelsPanelManagerTest() {
        auto& items = catalogue.WardrobeData[static_cast<int>(VLPlayerData::gender())].WardrobeList;
        // Level 2 has three items, as many as a card has slots, level 3 has two and level 4 one;
        // levels 5 to 14 have none. Bag2 stands after Shoes3, so the items of a level need not be
        // neighbours in the list.
        items = {Item("Hat1", 1), Item("Top2", 2), Item("Skirt2", 2), Item("Shoes3", 3), Item("Bag2", 2),
                 Item("Belt3", 3), Item("Coat4", 4), Item("Top15", 15)};
        // The other gender's list has a level 2 item as well, which would turn up in the level 2
        // results if the wrong list were read. The index 1 - gender works because the two genders
        // are 0 and 1.
        catalogue.WardrobeData[1 - static_cast<int>(VLPlayerData::gender())].WardrobeList = {Item("Other2", 2)};
        node = &TestScene().CreateRoot("LevelDetailsPanel");
        node->SetActive(false);
        panel = &node->AddComponent<LevelsPanelManager>();
        panel->genderSpecificData = &catalogue;
        panel->playerData = &player;
        panel->previousLevelCard = &Card("Previous");
        panel->currentLevelCard = &Card("Current");
        panel->nextLevelCard = &Card("Next");
    }

    static WardrobeItem Item(const std::string& sprite, std::int32_t level) {
        WardrobeItem item;
        item.ImageSprite = sprite;
        item.AvailableLevel = level;
        return item;
    }

    // Adds the card below node, so node must exist before the first call.
    LevelsDetailCardManager& Card(const std::string& name) {
        engine::Node& card = node->AddChild(name);
        auto& manager = card.AddComponent<LevelsDetailCardManager>();
        manager.levelText = &card.AddChild("Level").AddComponent<engine::Text>();
        for (int i = 0; i < 3; ++i) {
            manager.wardrobeImages.push_back(&card.AddChild("Item" + std::to_string(i)).AddComponent<engine::Image>());
        }
        return manager;
    }

    void Show(std::int32_t storedLevel) {
        // The level is stored before the node is switched on, since the panel picks its level on
        // activation. Switching off first makes a repeated call count as a new activation.
        player.PlayerLastLevel(storedLevel);
        node->SetActive(false);
        node->SetActive(true);
    }

    // The pictures a card shows: the art of its visible slots.
    static std::vector<std::string> Pictures(const LevelsDetailCardManager& card) {
        std::vector<std::string> shown;
        for (const auto& image : card.wardrobeImages) {
            // Hidden slots are skipped, so a comparison with this list checks both which art is
            // set and which slots are visible.
            if (image->GetNode().ActiveSelf()) shown.push_back(image->ArtFile());
        }
        return shown;
    }

    static std::vector<std::string> Files(const std::vector<std::string>& sprites) {
        std::vector<std::string> files;
        // Expected files go through the sprite name mapping, so the tests name sprites and do not
        // depend on how art files are called.
        for (const auto& sprite : sprites) files.push_back(WardrobeSpriteNames::File(sprite));
        return files;
    }

    static std::vector<std::string> Sprites(const std::vector<WardrobeItem>& items) {
        std::vector<std::string> sprites;
        for (const auto& item : items) sprites.push_back(item.ImageSprite);
        return sprites;
    }

    VLPlayerData player;
    VLGenderSpecificData catalogue;
    engine::Node* node = nullptr;
    LevelsPanelManager* panel = nullptr;
};

TEST_F(LevelsPanelManagerTest, TheCardsShowThePreviousCurrentAndNextLevelsItems) {
    Show(2);
    EXPECT_EQ(Sprites(panel->PreviousLevelItems()), (std::vector<std::string>{"Hat1"}));
    // The three items come back in catalogue order, with Bag2 last although Shoes3 stands before
    // it in the list.
    EXPECT_EQ(Sprites(panel->CurrentLevelItems()), (std::vector<std::string>{"Top2", "Skirt2", "Bag2"}));
    EXPECT_EQ(Sprites(panel->NextLevelItems()), (std::vector<std::string>{"Shoes3", "Belt3"}));
    EXPECT_EQ(panel->previousLevelCard->levelText->GetText(), "LEVEL 1");
    EXPECT_EQ(panel->currentLevelCard->levelText->GetText(), "LEVEL 2");
    EXPECT_EQ(panel->nextLevelCard->levelText->GetText(), "LEVEL 3");
    EXPECT_EQ(Pictures(*panel->currentLevelCard), Files({"Top2", "Skirt2", "Bag2"}));
    EXPECT_EQ(Pictures(*panel->nextLevelCard), Files({"Shoes3", "Belt3"}));

    // Shown again for the same level, the lists hold the same items, not twice as many.
    Show(2);
    EXPECT_EQ(panel->CurrentLevelItems().size(), 3u);
}

TEST_F(LevelsPanelManagerTest, FewerItemsThanSlotsHideTheRestRatherThanKeepAnotherLevelsPictures) {
    Show(2);
    Show(3);
    // Level 2 filled all three slots of this card. Level 3 has two items, so the third slot must
    // go dark or Bag2 would still be seen.
    EXPECT_EQ(Pictures(*panel->currentLevelCard), Files({"Shoes3", "Belt3"}));
    EXPECT_EQ(Pictures(*panel->nextLevelCard), Files({"Coat4"}));
    Show(5);
    // A level without items keeps its card and caption and shows no pictures.
    EXPECT_TRUE(Pictures(*panel->currentLevelCard).empty());
    EXPECT_EQ(panel->currentLevelCard->levelText->GetText(), "LEVEL 5");
}

TEST_F(LevelsPanelManagerTest, TheEndLevelsLackTheCardBeyondThemAndGetItBack) {
    // The rows run in order on one panel, so a card hidden by one row must come back in a later
    // one: 0 hides the previous card and 99 shows it again, 99 hides the next card and 4 brings it
    // back.
    const struct {
        std::int32_t stored;
        bool previous, next;
        std::string current;
    } cases[] = {
        {1, false, true, "LEVEL 1"},
        {2, true, true, "LEVEL 2"},
        {15, true, false, "LEVEL 15"},
        // A broken record's level reads as the nearest level.
        {0, false, true, "LEVEL 1"},
        {99, true, false, "LEVEL 15"},
        {4, true, true, "LEVEL 4"},
    };
    for (const auto& each : cases) {
        Show(each.stored);
        EXPECT_EQ(panel->previousLevelCard->GetNode().ActiveSelf(), each.previous) << each.stored;
        EXPECT_EQ(panel->nextLevelCard->GetNode().ActiveSelf(), each.next) << each.stored;
        EXPECT_EQ(panel->currentLevelCard->levelText->GetText(), each.current) << each.stored;
    }
    Show(1);
    EXPECT_EQ(panel->nextLevelCard->levelText->GetText(), "LEVEL 2");
    // The row before held level 3 items in this list, so it must be emptied even though the card
    // itself is hidden.
    EXPECT_TRUE(panel->PreviousLevelItems().empty());
}

TEST_F(LevelsPanelManagerTest, TestingShowsLevelThreeWhateverThePlayersLevel) {
    // Set before Show, because the level is chosen on activation.
    panel->testing = true;
    Show(1);
    EXPECT_EQ(panel->previousLevelCard->levelText->GetText(), "LEVEL 2");
    EXPECT_EQ(panel->currentLevelCard->levelText->GetText(), "LEVEL 3");
    EXPECT_EQ(panel->nextLevelCard->levelText->GetText(), "LEVEL 4");
    // Level 1 would hide this card, so its visibility also follows the test level 3 and not the
    // stored level.
    EXPECT_TRUE(panel->previousLevelCard->GetNode().ActiveSelf());
}

TEST_F(LevelsPanelManagerTest, CloseGoesBackToTheHomePanelAndItsBar) {
    MainMenuPanels();
    views->Register("MainMenu", LevelsPanelManager::ViewName, *node);
    // Puts the menu in the state of an open level panel, bar hidden and panel shown, so that both
    // results below are changes made by closing.
    views->Hide("MainMenu", "BottomPanel", true);
    views->Show("MainMenu", LevelsPanelManager::ViewName, true);
    panel->CloseLevelsPanel();
    EXPECT_TRUE(views->IsVisible("MainMenu", "BottomPanel"));
    EXPECT_FALSE(views->IsVisible("MainMenu", LevelsPanelManager::ViewName));
}

}  // namespace
}  // namespace vellora
