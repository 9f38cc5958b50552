/*
 * Checks how purchase reports from the store become premium currency. A test delivers a report
 * through the recorded store, runs frames so that the gateway can act on it, and then reads the
 * balance, the popup, the top bar's refreshes, the log and the events sent. Reports that repeat a
 * transaction or name an unknown pack must leave the balance alone.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "progression/shop/InAppPurchaserSystem.h"
#include "progression/shop/ShopFixture.h"

namespace vellora {
namespace {

class InAppPurchaserSystemTest : public testing::ShopTest {
protected:
    InAppPurchaserSystemTest() {
        gateway.shopManager = &shop;
        Frames(1);
    }

    // A report as the store sends it, with a transaction of its own.
    void Report(const std::string& name, const std::string& price, std::string transaction = "") {
        // A fresh identifier keeps the report from being taken for a repeat; tests that want a
        // repeat pass their own.
        if (transaction.empty()) transaction = "t" + std::to_string(++transactions);
        store->Deliver({name, "vellora.product", price, transaction});
        Frames(2);
    }

    InAppPurchaserSystem& gateway = TestScene().CreateRoot("Store").AddComponent<InAppPurchaserSystem>();
    // Transactions are told apart for the whole run, as the gateway remembers them.
    static inline int transactions = 0;
};

TEST_F(InAppPurchaserSystemTest, ABoughtMoneyPackIsCreditedShownAndReported) {
    Report("Premium Pack 2", "$4.99");
    // Pack numbers start at 1, so pack 2 is the second entry of PremiumPacks, 550 for 4.99.
    EXPECT_EQ(player.PremiumCurrency(), 550);
    ASSERT_NE(LastPopup(), nullptr);
    EXPECT_EQ(LastPopup()->templateName, VLShopManager::PurchaseDonePopupName);
    EXPECT_EQ(LastPopup()->labels, (std::vector<std::string>{"You recieved 550 Vellora Coin!", "550"}));
    EXPECT_EQ(refreshes.size(), 1u);
    const auto sent = ShopEvents();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].event, ANALYTICS_EVENTS::IAP_PURCHASE_DONE_POPUP_VISIBLE);
    EXPECT_EQ(sent[1].event, ANALYTICS_EVENTS::NEW_RESOURCE_EVENT);
    ASSERT_TRUE(sent[1].parameters);
    EXPECT_EQ(sent[1].parameters->back().second, AnalyticsValue(std::string("vellora.product")));
    EXPECT_EQ(sent[2], Event(ANALYTICS_EVENTS::VELLORA_MONEY_PURCHASE, {{"amount", 4.99f}}));
}

TEST_F(InAppPurchaserSystemTest, ReportsThatGrantNothingOrCountOnce) {
    testsupport::LogCapture log;
    Report("Premium Pack 1", "$0.99", "repeated");
    Report("Premium Pack 1", "$0.99", "repeated");  // the store repeats its report
    EXPECT_EQ(player.PremiumCurrency(), 100);
    // The table holds six packs, so 7 and 0 fall just outside it; "1x" shows that the number must
    // end the name.
    for (const std::string name : {"Premium Pack 7", "Premium Pack 0", "Premium Pack 1x", "Level Pack 1", "Gems"}) {
        Report(name, "$1.99");
    }
    EXPECT_EQ(player.PremiumCurrency(), 100);
    // One line for the repeated report and one for each of the five refused names; the purchase
    // that went through logs nothing.
    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_TRUE(log.Contains("again"));
    EXPECT_TRUE(log.Contains("a money pack the shop does not sell"));

    // A price that is no number still grants the pack; it is reported as 0.
    TakeEvents();
    Report("Premium Pack 1", "free");
    EXPECT_EQ(player.PremiumCurrency(), 200);
    EXPECT_EQ(ShopEvents().back(), Event(ANALYTICS_EVENTS::VELLORA_MONEY_PURCHASE, {{"amount", 0.0f}}));
}

TEST_F(InAppPurchaserSystemTest, AReportIsHeardOnlyWhileTheGatewayIsEnabled) {
    gateway.SetEnabled(false);
    Report("Premium Pack 1", "$0.99");
    EXPECT_EQ(player.PremiumCurrency(), 0);
    gateway.SetEnabled(true);
    Report("Premium Pack 1", "$0.99");
    // The balance is 100 and not 200, so the report sent while the gateway was disabled was
    // dropped, not held back.
    EXPECT_EQ(player.PremiumCurrency(), 100);
}

TEST(InAppPurchaserSystemPrice, PriceTexts) {
    // The dollar sign is optional and a trailing space is accepted, but a leading space, a comma
    // or a currency name is not. 1e40 is a number, yet beyond the largest float, about 3.4e38.
    const struct {
        std::string text;
        std::optional<float> price;
    } cases[] = {
        {"$4.99", 4.99f}, {"4.99", 4.99f}, {" $ 0.99 ", std::nullopt}, {"$19.99 ", 19.99f}, {"", std::nullopt},
        {"$", std::nullopt}, {"4,99", std::nullopt}, {"$4.99 USD", std::nullopt}, {"nan", std::nullopt},
        {"1e40", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(InAppPurchaserSystem::ParsePrice(c.text), c.price) << c.text;
}

}  // namespace
}  // namespace vellora
