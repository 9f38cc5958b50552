/*
 * Checks how the shop takes coins and money and what it offers when a balance is short. Each test
 * sets the balances on the fixture's player, calls the shop and then reads or presses the popup
 * that was opened. A lack of coins leads to an offer to exchange money for them, a lack of money
 * leads to the store popup, and the store popup's buttons only ask the store for a purchase. Post
 * prices are read straight from the shop data, by reward type and player level.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/util/Conversion.h"
#include "progression/shop/ShopFixture.h"

namespace vellora {
namespace {

using Labels = std::vector<std::string>;

class VLShopManagerTest : public testing::ShopTest {};

// The boundary case: a price equal to the balance is affordable, so 700 coins pay 700 and leave 0.
// A comparison that demanded more than the price would open an offer here instead.
TEST_F(VLShopManagerTest, PayingExactlyTheBalanceSucceedsAndLeavesNothing) {
    player.NormalCurrency(700);
    player.PremiumCurrency(90);
    int paid = 0;
    shop.BuyWithCredit(700, [&] { ++paid; });
    EXPECT_EQ(player.NormalCurrency(), 0);
    const auto sent = ShopEvents();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].event, ANALYTICS_EVENTS::NEW_RESOURCE_EVENT);
    EXPECT_EQ(sent[0].parameters, (AnalyticsParameters{{"flowType", ToAnalyticsValue(RESOURCE_FLOW_TYPE::SINK)},
                                                       {"currency", std::string("VelloraCoin")},
                                                       {"amount", 700.0f},
                                                       {"itemType", std::string("ItemUnlocked")},
                                                       {"itemId", std::string("game_item_purchase")}}))
        << "coin payments report the sink";

    shop.BuyWithPremium(90, [&] { ++paid; });
    // The balance is already 0 and still covers a price of 0, so this reaches the point where an
    // action would run and must cope with having none.
    shop.BuyWithPremium(0, nullptr);  // no action to run
    EXPECT_EQ(player.PremiumCurrency(), 0);
    EXPECT_EQ(paid, 2);
    // ShopEvents has already taken the coin payment's event, so anything found here would come
    // from the money payments.
    EXPECT_TRUE(EventsSent().empty()) << "money payments send nothing of their own";
    EXPECT_TRUE(views->Popups().empty());
}

TEST_F(VLShopManagerTest, AShortBalanceOpensTheOfferAndRunsNothing) {
    // The popup shows what is missing, not the price: 700 - 699 gives "1" and 90 - 40 gives "50".
    // Amounts from a thousand up are shortened, as in "12.5K" and "1.5K", while the exchange's
    // cost in money is written as a plain number.
    const struct {
        std::int32_t coins, money, price;
        bool inCoins;
        std::string popup;
        Labels labels;
    } cases[] = {
        {699, 0, 700, true, VLShopManager::ExchangePopupName,
         {"Exchange Vellora money with Coin", "1", std::to_string(Conversion::Gold2Silver(1))}},
        {0, 0, 12500, true, VLShopManager::ExchangePopupName,
         {"Exchange Vellora money with Coin", "12.5K", std::to_string(Conversion::Gold2Silver(12500))}},
        {0, 40, 90, false, VLShopManager::StorePopupName, {"You need 50 more money"}},
        {0, 0, 1500, false, VLShopManager::StorePopupName, {"You need 1.5K more money"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        player.NormalCurrency(c.coins);
        player.PremiumCurrency(c.money);
        bool ran = false;
        if (c.inCoins) {
            shop.BuyWithCredit(c.price, [&] { ran = true; });
        } else {
            shop.BuyWithPremium(c.price, [&] { ran = true; });
        }
        // A refused payment must be refused whole: the action does not run and neither balance
        // moves, even where part of the price was there.
        EXPECT_FALSE(ran);
        EXPECT_EQ(player.NormalCurrency(), c.coins);
        EXPECT_EQ(player.PremiumCurrency(), c.money);
        // Has to stop the test, because the lines below dereference the popup.
        ASSERT_NE(LastPopup(), nullptr);
        EXPECT_EQ(LastPopup()->templateName, c.popup);
        EXPECT_EQ(LastPopup()->labels, c.labels);
        EXPECT_TRUE(LastPopup()->shown);
    }
}

TEST_F(VLShopManagerTest, TheExchangeOfferTradesMoneyForCoinsOrOpensTheStore) {
    player.NormalCurrency(100);
    player.PremiumCurrency(60);
    shop.CreditBuyClicked(0);  // 1000 coins for 50 money
    ASSERT_EQ(LastPopup()->labels, (Labels{"Exchange Vellora money with Coin", "1K", "50"}));
    // Drops whatever opening the offer has sent, so that the list compared below holds the trade's
    // events alone.
    TakeEvents();
    ASSERT_TRUE(views->PressPopupButton(VLShopManager::ExchangePopupName, 0));
    // The trade adds to what was there: 100 + 1000 coins, and 60 - 50 money.
    EXPECT_EQ(player.NormalCurrency(), 1100);
    EXPECT_EQ(player.PremiumCurrency(), 10);
    EXPECT_TRUE(LastPopup()->hidden);
    EXPECT_EQ(SoundsPlayed(), Labels{VLShopManager::PurchaseSound});
    EXPECT_EQ(refreshes, (std::vector<std::pair<float, float>>{{0.5f, 3.0f}}));
    // One trade moves two currencies and is reported as two resource events.
    EXPECT_EQ(EventsSent(), (std::vector<ANALYTICS_EVENTS>{ANALYTICS_EVENTS::NEW_RESOURCE_EVENT,
                                                            ANALYTICS_EVENTS::NEW_RESOURCE_EVENT}));

    // Too little money for the offer: the store popup for the missing money, coins unchanged, the offer closed.
    shop.CreditBuyClicked(0);
    ASSERT_TRUE(views->PressPopupButton(VLShopManager::ExchangePopupName, 0));
    EXPECT_EQ(player.NormalCurrency(), 1100);
    EXPECT_EQ(player.PremiumCurrency(), 10);
    // Guards the index below, since size() - 2 would wrap round with fewer than two records. The
    // store popup is opened after the offer, so the offer is the last record but one.
    ASSERT_GE(views->Popups().size(), 2u);
    EXPECT_TRUE(views->Popups()[views->Popups().size() - 2]->hidden);
    EXPECT_EQ(LastPopup()->templateName, VLShopManager::StorePopupName);
    // The offer costs 50 and the player holds 10, which leaves 40 missing.
    EXPECT_EQ(LastPopup()->labels, Labels{"You need 40 more money"});
    // The second argument is the cost in money: 11 against the 10 that are left is one too many.
    EXPECT_FALSE(shop.BuyCreditWithPremium(10, 11));

    // Declining closes and changes nothing.
    shop.DisplayNotEnoughSilverPanel(5, 1);
    // Button 0 accepts the exchange and button 1 declines it.
    ASSERT_TRUE(views->PressPopupButton(VLShopManager::ExchangePopupName, 1));
    EXPECT_EQ(player.NormalCurrency(), 1100);
    EXPECT_TRUE(LastPopup()->hidden);
    EXPECT_THROW(shop.CreditBuyClicked(2), std::out_of_range);
}

TEST_F(VLShopManagerTest, MoneyComesOnlyFromAStorePurchase) {
    shop.ShowBuyPremiumPopup();
    EXPECT_EQ(LastPopup()->labels, Labels{"Buy money and unlock more items!"});
    // Six pack buttons and the close button, which comes last at index 6.
    EXPECT_EQ(LastPopup()->buttonActions, 7u);
    EXPECT_EQ(EventsSent(), std::vector<ANALYTICS_EVENTS>{ANALYTICS_EVENTS::PURCHASE_VELLORA_MONEY_POPUP_VISIBLE});
    ASSERT_TRUE(views->PressPopupButton(VLShopManager::StorePopupName, 2));
    EXPECT_TRUE(LastPopup()->hidden);
    // Pressing a pack has hidden the popup, so it must be opened again before its close button can
    // be tried.
    shop.ShowBuyPremiumPopup();
    ASSERT_TRUE(views->PressPopupButton(VLShopManager::StorePopupName, 6));  // close
    shop.PremiumBuyClicked(5);
    EXPECT_THROW(shop.PremiumBuyClicked(6), std::out_of_range);
    Frames(2);

    std::vector<std::string> asked;
    for (const auto& call : store->Control().CallsOf("Purchase")) asked.push_back(call.arguments.at(0));
    // Indexes count from 0 and product names from 1, so button 2 asks for pack 3 and the direct
    // call with 5 asks for pack 6. Closing and the index out of range ask for nothing.
    EXPECT_EQ(asked, (Labels{"Premium Pack 3", "Premium Pack 6"}));
    // Asking for a purchase must not add money by itself.
    EXPECT_EQ(player.PremiumCurrency(), 0);
}

TEST_F(VLShopManagerTest, AMissingTemplateIsLoggedAndOffersNothing) {
    // Replaces the current views with ones that have no templates registered, so neither popup can
    // be built. The fixture's own views are out of use from here on, which is why the last check
    // reads bare. The prices of 10 must exceed the player's untouched balances for the offers to
    // be tried at all.
    auto bare = scope.Use<platform::Views>(testsupport::RecordingViews());
    testsupport::LogCapture log;
    shop.BuyWithCredit(10, [] { ADD_FAILURE() << "not paid"; });
    shop.BuyWithPremium(10, [] { ADD_FAILURE() << "not paid"; });
    EXPECT_EQ(log.Errors(), (Labels{"Popup not exist!", "Popup not exist!"}));
    EXPECT_TRUE(bare->Popups().empty());
}

TEST_F(VLShopManagerTest, ThePriceOfAPostByRewardType) {
    // Followers of 0, 3000 and 10000 put the player on levels 1, 2 and 3. Some types cost the same
    // at both ends, such as DressupV0 with 60, while TravelV2 goes from 60 to 80.
    const struct {
        std::optional<RewardType> type;
        std::uint64_t followers;  // level 1, 2 or 3
        std::int32_t price;
    } cases[] = {
        {RewardType::DressupV0, 0, 60},      {RewardType::DressupV0, 10000, 60}, {RewardType::MemeV0, 3000, 60},
        {RewardType::TravelV2, 0, 60},       {RewardType::TravelV2, 10000, 80},  {RewardType::DressupV1, 3000, 35},
        {RewardType::FoodV4, 0, 250},        {RewardType::MemeV3, 10000, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(*c.type));
        player.follower(c.followers);
        EXPECT_EQ(data.GetPremiumAmount(c.type), c.price);
    }
    // A missing type, the type for no reward and a number outside the enumeration must all throw,
    // so that no caller receives a made-up price.
    for (const std::optional<RewardType> type : {std::optional<RewardType>(), std::optional(RewardType::NoReward),
                                                 std::optional(static_cast<RewardType>(-1))}) {
        EXPECT_THROW(data.GetPremiumAmount(type), std::out_of_range);
    }
    // Both ends of the first argument's range: 0 and 5 are refused, which fits four packs counted
    // from 1.
    EXPECT_THROW(data.GetVerifiedPremiumAmount(0, 1), std::out_of_range);
    EXPECT_THROW(data.GetVerifiedPremiumAmount(5, 1), std::out_of_range);
}

}  // namespace
}  // namespace vellora
