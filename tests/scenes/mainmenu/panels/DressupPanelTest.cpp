/*
 * Starts the dress-up game from the main menu as a player who has finished its tutorial and checks
 * how it is wired to the views around it. The fixture prepares the saved player first, loads the
 * scene, and then raises the story button's event in place of a tap. From there the tests follow
 * the ways out of the game, the exchange popup, and the avatar that composing and rating share.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "TestEngine.h"
#include "account/profile/VLPlayerProfileManager.h"
#include "core/save/VLPlayerData.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/rating/VLRatingSystem.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/bars/VLBottomButtons.h"
#include "wardrobe/dressup/LMGameUIManager.h"

namespace vellora {
namespace {

const std::string Panel = "MainMenu/DressupPanel/Content/";

// The main menu as `--scene MainMenu` starts it, with the dress-up game started from the story popup by a player
// past its tutorial (DressupTutorialTest plays that).
class DressupPanelTest : public testsupport::GameTest {
protected:
    // The balance and the tutorial flag are written before the scene loads, so it starts with
    // them. One frame passes before the event is raised, so that the scene is running when it
    // arrives, and the wait after it lets the game open.
    DressupPanelTest() {
        GameDataAssets::PlayerData().PremiumCurrency(1234);
        VLPlayerData::IsDressupTutorialComplete(true);
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
        VLBottomButtons::OnStoryButtonPressed.Invoke();
        Seconds(0.6);
    }

};

TEST_F(DressupPanelTest, TheStoryStartOpensTheGameOverTheHubWithTheBalancesAndAnEmptyCart) {
    EXPECT_TRUE(Visible("DressupPanel"));
    EXPECT_FALSE(Visible("UploadPanel"));
    EXPECT_FALSE(Visible("BottomPanel"));
    EXPECT_TRUE(At(Panel + "Stage").ActiveSelf());
    // Shortened for display: 1234 / 1000 = 1.234, shown with two decimals and a K. The 700 coins
    // below are what a new player owns, since the fixture sets only the other currency.
    EXPECT_EQ(TextAt(Panel + "Wallet/Money/Amount"), "1.23K");
    EXPECT_EQ(TextAt(Panel + "Wallet/Coins/Amount"), "700");
    EXPECT_EQ(TextAt(Panel + "Stage/Cart/Amount"), "0");

    Tap("MainMenu/DressupPanel/Header/BackButton");
    EXPECT_TRUE(Visible("UploadPanel"));
    EXPECT_TRUE(Visible("BottomPanel"));
    EXPECT_FALSE(Visible("DressupPanel"));
    // The stage itself is switched off on leaving, which ActiveSelf shows; hiding the panel around
    // it wouldn't be enough.
    EXPECT_FALSE(At(Panel + "Stage").ActiveSelf());
}

TEST_F(DressupPanelTest, TheWalletLeadsToTheShopAndOffersTheExchange) {
    Tap(Panel + "Wallet/Coins/Exchange");
    // The newest popup is the last in the list, so this is the one the tap has just opened.
    const platform::PopupRecord& exchange = *platform::Views::Current().Popups().back();
    EXPECT_EQ(exchange.templateName, "BuyVelloraMoneyPopUp");
    EXPECT_EQ(exchange.labels, (std::vector<std::string>{"Exchange Vellora money with Coin", "100", "10"}));
    EXPECT_EQ(exchange.buttonActions, 2u);
    // Ends the test here if the popup was recorded but never built, because the next line uses the
    // instance.
    ASSERT_TRUE(exchange.instance);
    exchange.instance->Hide();
    // Lets the popup go away first, so it can't be in the way of the tap on the shop button.
    Seconds(0.6);

    Tap(Panel + "Wallet/ShopButton");
    EXPECT_TRUE(Visible("ShopPanel"));
    // The bottom bar is hidden during the game, so going to the shop has to bring it back.
    EXPECT_TRUE(Visible("BottomPanel"));
    EXPECT_FALSE(Visible("DressupPanel"));
}

TEST_F(DressupPanelTest, TheComposePanelDrawsTheCaptureOnItsOwnAvatarWhichTheRatingReads) {
    auto* compose = platform::Views::Current().Find("MainMenu", "UploadImagePanel")->GetNode().GetComponent<UploadImagePanelManager>();
    ASSERT_NE(compose, nullptr);
    engine::Node& game = At("MainMenuServices/DressupGame");
    auto* upload = game.GetComponent<LMGameUIManager>()->UploadAvatar.Get();
    // Without this check the comparisons below could pass with null on both sides.
    ASSERT_NE(upload, nullptr);
    // These compare addresses and not looks: the compose panel, its image constructor and the
    // rating must all hold the very same avatar object, or the rating could judge another outfit
    // than the one in the picture.
    EXPECT_EQ(compose->dressupManager.Get(), upload);
    EXPECT_EQ(compose->postImageConstructor->avatarDressupManager.Get(), upload);
    EXPECT_EQ(game.GetComponent<VLRatingSystem>()->AvatarDressupManager.Get(), upload);
    // The avatar being dressed on the stage is a separate object from the one used for the upload.
    EXPECT_NE(game.GetComponent<LMGameUIManager>()->DressupAvatar.Get(), upload);
    EXPECT_TRUE(At("MainMenuServices").GetComponent<VLPlayerProfileManager>()->initWardrobe) << "the first login sorts the wardrobe";
}

}  // namespace
}  // namespace vellora
