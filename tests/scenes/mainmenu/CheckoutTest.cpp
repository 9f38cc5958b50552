// The dress-up checkout as the main menu builds it: the dress-up panel's invoice over the game's data, its popup
// template and the shop it pays through.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "wardrobe/checkout/InvoiceCalculator.h"

namespace vellora {
namespace {

// Starts from the loaded main menu, so the panel, its invoice and the popups are the ones that the
// scene's builder wired together.
class CheckoutTest : public testsupport::GameTest {
protected:
    CheckoutTest() {
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
    }
};

TEST_F(CheckoutTest, TheDressupPanelsInvoiceIsPaidWithItsPayButton) {
    auto* invoice = testsupport::NodeAt(*engine, "MainMenu/DressupPanel").GetComponent<InvoiceCalculator>();
    ASSERT_NE(invoice, nullptr);
    // Set before the avatar is cleared and dressed, and matched by the wardrobe looked up below,
    // so that the item found belongs to the avatar that wears it.
    VLPlayerData::gender(VLPlayerData::Gender::Female);
    VLAvatarDressupManager& avatar = *invoice->AvatarDressupManager;
    avatar.SetBlank();
    const VLWardrobeData& catalogue = GameDataAssets::GenderData().Wardrobe(VLPlayerData::Gender::Female);
    const WardrobeItem* top = nullptr;
    for (const WardrobeItem& item : catalogue.WardrobeList) {
        // Searches by property and not by a fixed id, so the catalogue may change. The item must
        // not be owned or given at the start, since the invoice needs something to charge for.
        if (item.Type == WardrobeItem::ImageType::Top && item.AvailableLevel == 1 && !item.Purchased() &&
            !catalogue.IsPurchasedAtStart(item.ID) && !catalogue.IsAvailableAtStart(item.ID)) {
            top = &item;
            break;
        }
    }
    ASSERT_NE(top, nullptr);
    avatar.SetItem(top->ID);

    ASSERT_TRUE(invoice->CalculateTotalCost());
    const std::int32_t total = invoice->TotalCostOfInvoice();
    EXPECT_EQ(total, GameDataAssets::Wardrobe().GetShopPrice(*top));
    VLPlayerData& player = GameDataAssets::PlayerData();
    // Five more than the price, so the balance after paying must be exactly 5; a double charge or
    // none would show.
    player.NormalCurrency(total + 5);
    invoice->DisplayInvoice();
    Seconds(0.5);
    engine::Node& pay = testsupport::NodeAt(*engine, "MainMenuPopups/InvoicePopUp(Clone)/Card/Button0");
    ASSERT_TRUE(engine::Input::TakesTap(pay));
    engine::Input::TapNode(pay);
    Seconds(0.5);

    EXPECT_EQ(player.NormalCurrency(), 5);
    EXPECT_TRUE(top->Purchased());
    // A closed popup may be gone from the scene or only inactive, and either will do.
    const engine::Node* open = engine->Scenes().Find("MainMenuPopups/InvoicePopUp(Clone)");
    EXPECT_TRUE(!open || !open->ActiveInHierarchy()) << "the invoice closed";
    // The avatar still wears the top, but it is now owned, so nothing is left to pay.
    EXPECT_FALSE(invoice->CalculateTotalCost());
}

}  // namespace
}  // namespace vellora
