// The dress-up checkout: what the invoice charges, what its popup shows, and what paying does.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/util/Conversion.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/shop/VLShopManager.h"
#include "scenes/common/AvatarBuilder.h"
#include "shell/ShellServicesFixture.h"
#include "wardrobe/TestWardrobe.h"
#include "wardrobe/checkout/InvoiceCalculator.h"

namespace vellora {
namespace {

using wardrobetest::Gender;
using wardrobetest::Type;
using Options = VLWardrobeData::WardrobeOptions;

// Prices by level: a level-1 item costs 100 coins, a level-2 one 250.
constexpr std::int32_t Level1Price = 100;
constexpr std::int32_t Level2Price = 250;

// Builds a checkout in a test scene: an avatar wearing items, a shop and an invoice calculator
// that share one player, one catalogue and one price table. A test sets the balances, dresses the
// avatar with Wear, calls CalculateTotalCost, then DisplayInvoice, and presses a popup button. The
// order matters, since the invoice shows the total calculated before it and the balances at the
// moment it opens.
class InvoiceCalculatorTest : public testing::ShellServicesTest {
protected:
    InvoiceCalculatorTest() {
        std::map<std::int32_t, WardrobeItem> female;
        for (const auto& [id, type] : {std::pair{1, Type::Top}, {2, Type::Necklace}, {3, Type::Glasses},
                                       {4, Type::Shoes}, {5, Type::Hat}}) {
            female[id] = wardrobetest::Item(id, type);
        }
        female[3].AvailableLevel = 2;  // a level above the player's is charged like any other unbought item
        data = wardrobetest::GenderData(female);
        // Item 5 is shown as owned and item 4 is bought at the start, both without a bought flag,
        // which gives the tests two kinds of owned item that must cost nothing.
        data->WardrobeData[1].AvaliableAtStart = {5};
        data->WardrobeData[1].PurchasedAtStart = {4};
        // Icon pairs hold the male name first and the female second, the same order as the two
        // catalogues in WardrobeData, so index 1 serves the female player set below.
        data->HairInvoiceIcon = {"MaleHair", "FemaleHair"};
        data->TopInvoiceIcon = {"MaleTop", "FemaleTop"};
        data->BottomInvoiceIcon = {"MaleBottom", "FemaleBottom"};
        data->ShoesInvoiceIcon = {"MaleShoes", "FemaleShoes"};
        data->AccessoriesInvoiceIcon = {"MaleAccessories", "FemaleAccessories"};
        common.GenderSpecificData = data;
        // The position is the level minus one, so the level-2 glasses take the second price.
        common.Price = {Level1Price, Level2Price};

        VLPlayerData::gender(Gender::Female);
        engine::Node& avatarNode = TestScene().CreateRoot("Avatar");
        avatarNode.Rect().PlaceAt({0.0f, 0.0f, 400.0f, 800.0f});
        avatar = &AvatarBuilder::Build(avatarNode, *data, *backgrounds);

        engine::Node& shopNode = TestScene().CreateRoot("Shop");
        shop = &shopNode.AddComponent<VLShopManager>();
        shop->playerData = &player;
        shop->shopData = &shopData;

        engine::Node& node = TestScene().CreateRoot("Checkout");
        setup = &node.AddComponent<SetupInvoice>();
        setup->GenderSpecificData = data.get();
        invoice = &node.AddComponent<InvoiceCalculator>();
        invoice->PlayerData = &player;
        invoice->AvatarDressupManager = avatar;
        invoice->CommonWardrobeData = &common;
        invoice->setupInvoice = setup;
        // Stands in for the camera button: paying is expected to press it, and the counter tells
        // whether and how often that happened.
        invoice->pressCamera = [this] { ++cameraPresses; };

        AddInvoiceTemplate();
        Frames(1);
        avatar->SetBlank();  // the starter outfit, bought
        // Throws away the events sent during the setup, so that tests count only their own.
        TakeEvents();
    }

    void AddInvoiceTemplate() {
        engine::Node& root = TestScene().CreateRoot(SetupInvoice::PopupName);
        auto& popup = views->RegisterTemplate(SetupInvoice::PopupName, root);
        // Tests read the labels by position: 0 to 4 are the sums of hair, top, bottom, shoes and
        // accessories, 5 the coins, 6 the premium currency, 7 the total, 8 the missing coins and 9
        // the price of exchanging them. Changing the order breaks those expectations.
        for (int i = 0; i < 10; ++i) {
            popup.AddLabelSlot(root.AddChild("Label" + std::to_string(i)).AddComponent<engine::Text>());
        }
        for (int i = 0; i < 5; ++i) {
            popup.AddImageSlot(root.AddChild("Image" + std::to_string(i)).AddComponent<engine::Image>());
        }
        // Button 0 pays or exchanges, button 1 closes the invoice without paying.
        for (int i = 0; i < 2; ++i) {
            popup.AddButtonSlot(root.AddChild("Button" + std::to_string(i)).AddComponent<engine::Button>());
        }
    }

    // The starter outfit and `ids` (wearing a worn item again would take it off).
    void Wear(std::initializer_list<std::int32_t> ids) {
        avatar->SetBlank();
        for (std::int32_t id : ids) avatar->SetItem(id);
    }

    // The newest invoice popup, which must exist.
    const platform::PopupRecord& Shown() const {
        const platform::PopupRecord* last = nullptr;
        for (const auto& record : views->Popups()) {
            // The loop runs to the end instead of stopping at the first match, because a later
            // record is the newer popup.
            if (record->templateName == SetupInvoice::PopupName) last = record.get();
        }
        EXPECT_NE(last, nullptr);
        return *last;
    }
    // Counts the invoices shown so far rather than those still open: an invoice shown again after
    // an exchange raises the number from 1 to 2.
    std::size_t InvoicesShown() const {
        const auto& popups = views->Popups();
        return static_cast<std::size_t>(std::count_if(popups.begin(), popups.end(), [](const auto& record) {
            return record->templateName == SetupInvoice::PopupName;
        }));
    }

    // Presses button `button` of the open invoice, as a tap would, and lets the frame run.
    bool Press(std::size_t button) {
        // A frame runs before the press and another after it, so a popup just requested can appear
        // and the effects of the tap are done when the caller looks at them.
        Frames(1);
        const bool pressed = views->PressPopupButton(SetupInvoice::PopupName, button);
        Frames(1);
        return pressed;
    }

    std::size_t Count(ANALYTICS_EVENTS event) {
        Frames(2);
        // Taking the events also empties the record, so each call counts only what was sent since
        // the last one, and a second call for another event would find nothing of this batch.
        const auto events = TakeEvents();
        return static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(), [event](const auto& sent) { return sent.event == event; }));
    }

    std::shared_ptr<VLGenderSpecificData> data;
    std::shared_ptr<VLLocationData> backgrounds = wardrobetest::Backgrounds();
    LMCommonWardrobeData common;
    VLShopData shopData;
    VLPlayerData player;
    // These point to components added to scene nodes in the constructor; the fixture only borrows
    // them and must not delete them.
    VLAvatarDressupManager* avatar = nullptr;
    VLShopManager* shop = nullptr;
    SetupInvoice* setup = nullptr;
    InvoiceCalculator* invoice = nullptr;
    int cameraPresses = 0;
};

TEST_F(InvoiceCalculatorTest, OnlyOwnedItemsCostNothingAndShowNoInvoice) {
    // Starters (bought), a bought-at-start item without its flag and a shown-as-owned one: nothing to buy.
    Wear({4, 5});
    EXPECT_FALSE(invoice->CalculateTotalCost());
    EXPECT_EQ(invoice->TotalCostOfInvoice(), 0);
    EXPECT_TRUE(invoice->Lines().empty());

    // Created just before the call under test, so that exactly one error is expected and messages
    // from dressing the avatar can't count.
    testsupport::LogCapture log;
    invoice->DisplayInvoice();
    EXPECT_EQ(InvoicesShown(), 0u);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Total Cost Not Zero and DisplayInvoice Called");
}

TEST_F(InvoiceCalculatorTest, InvoiceSumsByCategoryAndShowsBalancesAndIcons) {
    player.NormalCurrency(1000);
    player.PremiumCurrency(7);
    Wear({1, 2, 3, 5});  // a top, two accessories (one of level 2), an owned hat
    ASSERT_TRUE(invoice->CalculateTotalCost());
    const std::vector<SetupInvoice::InvoiceItem> lines{
        {1, Options::Top, Level1Price}, {2, Options::Accessories, Level1Price}, {3, Options::Accessories, Level2Price}};
    std::vector<SetupInvoice::InvoiceItem> got = invoice->Lines();
    // The order of the lines follows no rule the test wants to fix, so they are sorted by id
    // before comparing.
    std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
    EXPECT_EQ(got, lines);
    const std::int32_t total = 2 * Level1Price + Level2Price;
    EXPECT_EQ(invoice->TotalCostOfInvoice(), total);

    invoice->DisplayInvoice();
    const platform::PopupRecord& popup = Shown();
    // The necklace and the level-2 glasses add up to 100 + 250 = 350 under accessories, and with
    // the top at 100 the total is 450. The owned hat adds nothing, and 1000 coins leave no
    // shortfall.
    EXPECT_EQ(popup.labels, (std::vector<std::string>{"0", "100", "0", "0", "350", "1000", "7", "450", "0", "0"}));
    EXPECT_EQ(popup.images, (std::vector<std::string>{"FemaleHair", "FemaleTop", "FemaleBottom", "FemaleShoes",
                                                      "FemaleAccessories"}));
    EXPECT_EQ(invoice->exchangeGold, 0);
    EXPECT_FALSE(invoice->buyGold);
}

TEST_F(InvoiceCalculatorTest, PayingBuysEverythingFinishesTheTutorialOnceAndPressesTheCamera) {
    // The limit case: 200 coins against a total of 200 must go through without an exchange and
    // leave 0.
    player.NormalCurrency(2 * Level1Price);  // exactly the total
    Wear({1, 2});
    ASSERT_TRUE(invoice->CalculateTotalCost());
    invoice->DisplayInvoice();
    EXPECT_EQ(Shown().labels[8], "0");
    EXPECT_EQ(Shown().labels[9], "0");
    ASSERT_TRUE(Press(0));

    EXPECT_EQ(player.NormalCurrency(), 0);
    EXPECT_TRUE(data->WardrobeData[1].Item(1).Purchased());
    EXPECT_TRUE(data->WardrobeData[1].Item(2).Purchased());
    EXPECT_EQ(cameraPresses, 1);
    EXPECT_TRUE(VLPlayerData::IsDressupTutorialComplete());
    Frames(2);
    const auto events = TakeEvents();
    // Compares the whole event with its parameters and demands exactly one, so both a missing and
    // a doubled event fail.
    const auto sentOnce = [&events](const testing::SentEvent& event) {
        return std::count(events.begin(), events.end(), event) == 1;
    };
    EXPECT_TRUE(sentOnce(Event(ANALYTICS_EVENTS::WARDROBE_ITEM_PURCHASED, {{"id", 1}})));
    EXPECT_TRUE(sentOnce(Event(ANALYTICS_EVENTS::WARDROBE_ITEM_PURCHASED, {{"id", 2}})));
    EXPECT_TRUE(sentOnce(Event(ANALYTICS_EVENTS::DRESS_GAME_TUTORIAL_COMPLETE)));
    EXPECT_TRUE(sentOnce(Event(ANALYTICS_EVENTS::TUTORIAL_COMPLETE)));
    EXPECT_FALSE(invoice->CalculateTotalCost());  // what the camera press then finds

    // A later invoice sends no tutorial events.
    Wear({3});
    ASSERT_TRUE(invoice->CalculateTotalCost());
    // The balance was 0 after the first payment. It is filled with exactly the 250 coins of the
    // glasses before the invoice opens, because otherwise the first press would try an exchange
    // instead of paying.
    player.NormalCurrency(Level2Price);
    invoice->DisplayInvoice();
    ASSERT_TRUE(Press(0));
    EXPECT_EQ(player.NormalCurrency(), 0);
    // The counter runs on from the first payment, so 2 means one press for each.
    EXPECT_EQ(cameraPresses, 2);
    EXPECT_EQ(Count(ANALYTICS_EVENTS::DRESS_GAME_TUTORIAL_COMPLETE), 0u);
}

TEST_F(InvoiceCalculatorTest, ACoinShortfallIsExchangedAndTheInvoiceShownAgain) {
    // The price for 100 missing coins comes from the game's own conversion, so a new rate doesn't
    // break the test.
    const std::int32_t exchange = Conversion::Gold2Silver(100);
    player.NormalCurrency(2 * Level1Price - 100);
    // The 5 extra are what must remain afterwards, which shows that exactly the exchange price was
    // taken.
    player.PremiumCurrency(exchange + 5);
    Wear({1, 2});
    ASSERT_TRUE(invoice->CalculateTotalCost());
    invoice->DisplayInvoice();
    EXPECT_EQ(Shown().labels[8], "100");
    EXPECT_EQ(Shown().labels[9], std::to_string(exchange));
    EXPECT_FALSE(invoice->buyGold);

    ASSERT_TRUE(Press(0));  // exchanges; nothing bought yet
    EXPECT_EQ(player.NormalCurrency(), 2 * Level1Price);
    EXPECT_EQ(player.PremiumCurrency(), 5);
    EXPECT_FALSE(data->WardrobeData[1].Item(1).Purchased());
    EXPECT_EQ(cameraPresses, 0);
    // The exchange opens a second invoice with a shortfall of 0; only a press on that one buys the
    // items.
    ASSERT_EQ(InvoicesShown(), 2u);
    EXPECT_EQ(Shown().labels[8], "0");

    ASSERT_TRUE(Press(0));  // pays
    EXPECT_EQ(player.NormalCurrency(), 0);
    EXPECT_TRUE(data->WardrobeData[1].Item(1).Purchased());
    EXPECT_EQ(cameraPresses, 1);
}

// A payment that does not go through buys nothing, leaves the tutorial open and takes no photo.
TEST_F(InvoiceCalculatorTest, AFailedPaymentChangesNothing) {
    // In the first row the invoice opens with enough coins, 200 for 200, and the balance then
    // falls to 100, so the payment itself fails. In the second 100 coins are missing from the
    // start and there is no premium currency to exchange. Both rows share one fixture, which works
    // because a failed payment leaves nothing behind.
    const struct {
        const char* name;
        std::int32_t coins;
        std::int32_t money;
        std::int32_t coinsWhenPaying;  // the balance may fall while the invoice is open
    } cases[] = {
        {"coins spent meanwhile", 2 * Level1Price, 0, Level1Price},
        {"money short for the exchange", Level1Price, 0, Level1Price},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.NormalCurrency(c.coins);
        player.PremiumCurrency(c.money);
        Wear({1, 2});
        ASSERT_TRUE(invoice->CalculateTotalCost());
        invoice->DisplayInvoice();
        // Taken after the invoice opens, so popups from the row before are part of the number and
        // only a repeated invoice would change it.
        const std::size_t shown = InvoicesShown();
        player.NormalCurrency(c.coinsWhenPaying);
        // The press itself must succeed; it is the payment behind it that fails.
        ASSERT_TRUE(Press(0));
        EXPECT_EQ(player.NormalCurrency(), c.coinsWhenPaying);
        EXPECT_EQ(player.PremiumCurrency(), c.money);
        EXPECT_FALSE(data->WardrobeData[1].Item(1).Purchased());
        EXPECT_FALSE(VLPlayerData::IsDressupTutorialComplete());
        EXPECT_EQ(cameraPresses, 0);
        EXPECT_EQ(InvoicesShown(), shown);  // not shown again
        EXPECT_EQ(Count(ANALYTICS_EVENTS::WARDROBE_ITEM_PURCHASED), 0u);
    }
}

TEST_F(InvoiceCalculatorTest, ClosingPaysNothingAndAMissingTemplateShowsNothing) {
    player.NormalCurrency(1000);
    Wear({1});
    ASSERT_TRUE(invoice->CalculateTotalCost());
    invoice->DisplayInvoice();
    ASSERT_TRUE(Press(1));
    EXPECT_EQ(player.NormalCurrency(), 1000);
    EXPECT_EQ(cameraPresses, 0);

    // The total of 100 calculated above still stands, so the next DisplayInvoice gets past its
    // check for an empty invoice and fails on the missing template. The frame lets the removal
    // take effect first.
    engine->Destroy(At(SetupInvoice::PopupName));  // the invoice template is gone
    Frames(1);
    testsupport::LogCapture log;
    invoice->DisplayInvoice();
    // The whole list is compared, so a second error would fail the test too.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Popup not exist!"});
    EXPECT_EQ(player.NormalCurrency(), 1000);
}

// A plain TEST is enough, since GetPanelIndex is static and needs no scene. The panels of the
// popup rely on this equality: a category's number is the position of its icon and sum.
TEST(SetupInvoiceTest, APanelIndexIsTheCategoryItself) {
    for (int type = 0; type < 5; ++type) EXPECT_EQ(SetupInvoice::GetPanelIndex(static_cast<Options>(type)), type);
    try {
        SetupInvoice::GetPanelIndex(static_cast<Options>(5));
        // Reached only when nothing was thrown. An exception of another type isn't caught here and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        // Searches for a part of the message, so text around it may change, but the refused number
        // has to be in it.
        EXPECT_NE(std::string(error.what()).find("Panel index not found for cloth type : 5"), std::string::npos);
    }
}

}  // namespace
}  // namespace vellora
