/*
 * Starts the main menu with no earlier scene and checks that the wardrobe drawer fills itself from
 * the catalogue and prices its shop tiles. The fixture clears the remote-assets flag, picks a
 * female player and loads the scene before the test body runs. The test then opens the dress-up
 * panel through the navigation system, presses the Top and SHOP buttons and compares every active
 * tile with the drawer's own price. Frames run after the load, the opening and the presses, so the
 * checks read settled state.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "core/save/VLPlayerData.h"
#include "core/services/Global.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "wardrobe/drawer/VLWardrobeDisplayManager.h"
#include "wardrobe/drawer/VLWardrobePanelManager.h"

namespace vellora {
namespace {

// The dress-up game's drawer in the main menu started on its own, as `--scene MainMenu` does, over the shipped
// catalogue.
class WardrobeDrawerSceneTest : public testsupport::GameTest {
protected:
    WardrobeDrawerSceneTest() {
        // Cleared before the load, so the test's first expectation, that the flag is true, proves
        // this scene start set it.
        Global::isRemoteAssetsLoaded = false;
        VLPlayerData::gender(VLPlayerData::Gender::Female);
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
    }
    // The flag outlives the fixture; resetting it keeps a later test in the same process from
    // starting with it true.
    ~WardrobeDrawerSceneTest() override { Global::isRemoteAssetsLoaded = false; }

    // Find's result is dereferenced at once, so call this only while the main menu scene is
    // loaded.
    engine::Node& Panel() { return platform::Views::Current().Find("MainMenu", "DressupPanel")->GetNode(); }
};

TEST_F(WardrobeDrawerSceneTest, TheMenuStartedOnItsOwnFillsTheDrawerWithPricedTiles) {
    EXPECT_TRUE(Global::isRemoteAssetsLoaded);
    VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::DressupPanel, true);
    Frames(2);
    auto* drawer = Panel().GetComponentInChildren<VLWardrobeDisplayManager>();
    ASSERT_NE(drawer, nullptr);
    engine::Node& root = drawer->GetNode();
    for (const char* name : {"WardrobeOptions/Hairstyle", "WardrobeOptions/Top", "WardrobeOptions/Bottom",
                             "WardrobeOptions/Shoes", "WardrobeOptions/Accessories", "PURCHASED", "SHOP",
                             "NOT AVAILABLE"}) {
        EXPECT_NE(root.Find(name), nullptr) << name;
    }
    // The option buttons show the gender's icons.
    EXPECT_EQ(root.Find("WardrobeOptions/Top/Icon")->GetComponent<engine::Image>()->ArtFile(),
              "wardrobe/WardrobeIconTop.svg");

    root.Find("WardrobeOptions/Top")->GetComponent<engine::Button>()->Press();
    root.Find("SHOP")->GetComponent<engine::Button>()->Press();
    Frames(1);
    int priced = 0;
    for (auto* tile : root.GetComponentsInChildren<VLWardrobePanelManager>()) {
        // Tiles switched off, by themselves or through a parent, are left out, because the SHOP
        // label is compared with the tiles on show.
        if (!tile->GetNode().ActiveInHierarchy()) continue;
        ASSERT_NE(tile->CurrentItem(), nullptr);
        EXPECT_EQ(tile->GetNode().Name(), "Item" + std::to_string(tile->CurrentItem()->ID));
        EXPECT_TRUE(tile->GetNode().Find("Price/Coin")->ActiveInHierarchy());
        EXPECT_EQ(tile->GetNode().Find("Price/Amount")->GetComponent<engine::Text>()->GetText(),
                  std::to_string(drawer->GetPrice(*tile->CurrentItem())));
        ++priced;
    }
    // Without this an empty drawer would pass: the loop would check nothing and the label would
    // only have to read "SHOP (0)".
    EXPECT_GT(priced, 0);
    EXPECT_EQ(root.Find("SHOP/Label")->GetComponent<engine::Text>()->GetText(),
              "SHOP (" + std::to_string(priced) + ")");
}

}  // namespace
}  // namespace vellora
