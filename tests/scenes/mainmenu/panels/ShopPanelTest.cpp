/*
 * Taps through the shop panel of a running main menu and checks labels, balances and recorded
 * purchases. A money pack opens the store sheet, and premium currency is credited once its Buy
 * button is tapped. A coin pack is paid for with premium currency; when the balance is too low,
 * the way leads through a store popup to the same sheet. Popups along the way are answered by
 * template name and button index, with a short wait where the next one has to appear.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "TestEngine.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "platform/store/LocalStore.h"
#include "platform/views/Views.h"
#include "progression/shop/VLShopManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"

namespace vellora {
namespace {

const std::string Sections = "MainMenu/ShopPanel/Content/Packs/Content/";
const std::string Sheet = "MainMenuPopups/StoreSheet/Card/";

// The main menu as `--scene MainMenu` starts it, with the shop panel open from the bottom bar.
class ShopPanelTest : public testsupport::GameTest {
protected:
    ShopPanelTest() {
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
        Tap("MainMenu/BottomPanel/ShopButton");
    }

    VLPlayerData& Player() { return GameDataAssets::PlayerData(); }
    // If the local store has written no file yet, nothing is read and the result is an empty
    // string, which is what the test expects after a cancelled sheet.
    std::string Purchases() {
        std::ifstream file(scope.Folders().device / platform::LocalStore::RecordFile);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(ShopPanelTest, ThePanelShowsEveryPackWithItsPrice) {
    ASSERT_TRUE(Visible("ShopPanel"));
    EXPECT_EQ(TextAt(Sections + "MoneyPacks/Row0/Pack1/Card/Amount"), "550");
    EXPECT_EQ(TextAt(Sections + "MoneyPacks/Row0/Pack1/Card/BuyButton/Label"), "$4.99");
    // Large amounts are shortened on the card, so this one reads 14K where the 550 above is
    // written out.
    EXPECT_EQ(TextAt(Sections + "MoneyPacks/Row2/Pack5/Card/Amount"), "14K");
    EXPECT_EQ(TextAt(Sections + "CoinPacks/Row0/Pack0/Card/Amount"), "1K");
    EXPECT_EQ(TextAt(Sections + "CoinPacks/Row0/Pack0/Card/BuyButton/Label"), "<sprite=\"VelloraCoin\" index=0>50");

    Tap("MainMenu/ShopPanel/Content/Tabs/Row0/CoinsTab");
    EXPECT_EQ(At(Sections).Rect().anchoredPosition.y, VLShopManager::Instance()->creditShopYPosition);
    // Without this check the comparison above would also hold if both values were still 0 and the
    // tab had scrolled nothing.
    EXPECT_GT(VLShopManager::Instance()->creditShopYPosition, 0.0f);
}

TEST_F(ShopPanelTest, AMoneyPackIsCreditedOnlyOnceTheStoreSheetIsAnsweredBuy) {
    const std::int32_t money = Player().PremiumCurrency();
    Tap(Sections + "MoneyPacks/Row0/Pack1/Card/BuyButton");
    ASSERT_TRUE(At("MainMenuPopups/StoreSheet").ActiveInHierarchy());
    // Nodes count from 0 and product names from 1, so Pack1 is sold as "Premium Pack 2".
    EXPECT_EQ(TextAt(Sheet + "Product"), "Premium Pack 2");
    EXPECT_EQ(TextAt(Sheet + "Price"), "$4.99");
    Tap(Sheet + "CancelButton");
    EXPECT_EQ(Player().PremiumCurrency(), money);
    EXPECT_EQ(Purchases(), "");

    Tap(Sections + "MoneyPacks/Row0/Pack1/Card/BuyButton");
    Tap(Sheet + "BuyButton");
    EXPECT_EQ(Player().PremiumCurrency(), money + 550);
    EXPECT_NE(Purchases().find("\"name\":\"Premium Pack 2\""), std::string::npos);
    ASSERT_TRUE(platform::Views::Current().PressPopupButton(VLShopManager::PurchaseDonePopupName, 0));
}

TEST_F(ShopPanelTest, ACoinPackIsExchangedForMoneyOrSendsThePlayerToTheStore) {
    // The first coin pack costs 50, so a balance of 10 leaves the player 40 short and the exchange
    // cannot go through.
    Player().PremiumCurrency(10);
    const std::int32_t coins = Player().NormalCurrency();
    Tap("MainMenu/ShopPanel/Content/Tabs/Row0/CoinsTab");
    Tap(Sections + "CoinPacks/Row0/Pack0/Card/BuyButton");
    ASSERT_TRUE(platform::Views::Current().PressPopupButton(VLShopManager::ExchangePopupName, 0));
    Seconds(0.6);
    EXPECT_EQ(Player().NormalCurrency(), coins);
    // The store popup for the 40 missing: its third pack goes to the store's sheet.
    ASSERT_TRUE(platform::Views::Current().PressPopupButton(VLShopManager::StorePopupName, 2));
    Seconds(0.6);
    EXPECT_EQ(TextAt(Sheet + "Product"), "Premium Pack 3");
    Tap(Sheet + "BuyButton");
    // The 10 from before are untouched and the third pack adds 1200.
    EXPECT_EQ(Player().PremiumCurrency(), 1210);
    ASSERT_TRUE(platform::Views::Current().PressPopupButton(VLShopManager::PurchaseDonePopupName, 0));
    Seconds(0.6);

    Tap(Sections + "CoinPacks/Row0/Pack0/Card/BuyButton");
    ASSERT_TRUE(platform::Views::Current().PressPopupButton(VLShopManager::ExchangePopupName, 0));
    EXPECT_EQ(Player().NormalCurrency(), coins + 1000);
    // The same exchange now succeeds: 1210 less the price of 50 leaves 1160, in return for 1000
    // coins.
    EXPECT_EQ(Player().PremiumCurrency(), 1160);
}

}  // namespace
}  // namespace vellora
