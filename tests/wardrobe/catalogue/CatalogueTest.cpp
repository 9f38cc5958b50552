/*
 * Tests the rules of the wardrobe catalogue on small catalogues built in memory: the status an
 * item gets from level and ownership, its price, its bought flag and the category its kind leads
 * to. The fixture's creator reads the same data object the tests change, so an edit made through
 * Female() shows in the next GetItemStatus call. Gender, remote configuration and settings are
 * reached through static calls, so a test sets the values it relies on before it asks for a
 * result.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/save/VLPlayerData.h"
#include "core/services/RemoteConfigManager.h"
#include "platform/settings/Settings.h"
#include "wardrobe/TestWardrobe.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/catalogue/VLWardrobeCreator.h"

namespace vellora {
namespace {

using namespace wardrobetest;
using Status = VLWardrobeData::WardrobeItemStatus;
using Sub = VLWardrobeData::DressSubCategory;
using Option = VLWardrobeData::WardrobeOptions;

class CatalogueTest : public testsupport::EngineTest {
protected:
    CatalogueTest() {
        VLPlayerData::gender(Gender::Female);
        creator.GenderSpecificData = data.get();
    }

    VLWardrobeData& Female() { return data->WardrobeData[1]; }

    // Declared before the creator, which holds a raw pointer to it: members are destroyed in
    // reverse order, so the data outlives its user.
    std::shared_ptr<VLGenderSpecificData> data = GenderData();
    VLWardrobeCreator creator;
    VLPlayerData player;
};

TEST_F(CatalogueTest, StatusPutsTheLevelFirstThenOwnership) {
    struct Case {
        const char* what;
        std::uint64_t followers;  // 3000 reach level 2, 10000 level 3
        std::int32_t itemLevel;
        bool bought, boughtAtStart, ownedAtStart;
        Status status;
    };
    // Level is decided before ownership: 3000 followers reach level 2, so a level-3 item stays
    // NotAvailable although all three kinds of ownership are set. 10000 reach level 3, and an
    // equal level counts as unlocked.
    const Case cases[] = {
        {"unlocked, not owned", 0, 1, false, false, false, Status::NotPurchased},
        {"bought", 0, 1, true, false, false, Status::Available},
        {"bought at start, no flag", 0, 1, false, true, false, Status::Available},
        {"shown as owned at start, no flag", 0, 1, false, false, true, Status::Available},
        {"bought and a starter, but above the level", 3000, 3, true, true, true, Status::NotAvailable},
        {"unlocked at exactly the level", 10000, 3, false, false, false, Status::NotPurchased},
    };
    const std::int32_t id = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round sets followers, level, flag and both lists again, because item 7 is reused
        // and a value left from the row before would change the result.
        player.follower(c.followers);
        WardrobeItem& item = Female().WardrobeList[id];
        item.AvailableLevel = c.itemLevel;
        item.Purchased(c.bought);
        Female().PurchasedAtStart = c.boughtAtStart ? std::vector<std::int32_t>{id} : std::vector<std::int32_t>{};
        Female().AvaliableAtStart = c.ownedAtStart ? std::vector<std::int32_t>{id} : std::vector<std::int32_t>{};
        EXPECT_EQ(creator.GetItemStatus(item), c.status);
    }
}

TEST_F(CatalogueTest, ShopPriceCountsAMissingZeroOrNegativeMultiplierAsOne) {
    LMCommonWardrobeData common;
    // A level picks the price at position level - 1, so level 3 costs 45.
    common.Price = {10, 20, 45};
    WardrobeItem half = Item(1, Type::Top);
    half.AvailableLevel = 3;
    half.PriceMultiplier = 1.5f;
    WardrobeItem odd = half;
    odd.PriceMultiplier = 1.01f;
    struct Case {
        std::optional<int> remote;
        std::int32_t half, odd;
    };
    // 1.5 x 45 = 67.5 and 1.01 x 45 = 45.45, times R, rounded up.
    const Case cases[] = {{std::nullopt, 68, 46}, {0, 68, 46}, {-3, 68, 46}, {1, 68, 46}, {2, 135, 91}};
    // Rounding comes after both factors: with R = 2 the second item gives 1.01 x 45 x 2 = 90.9, so
    // 91, where rounding 45.45 first would give 92.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote ? *c.remote : 999);
        nlohmann::json values = nlohmann::json::object();
        if (c.remote) values[LMCommonWardrobeData::PriceMultiplierKey] = *c.remote;
        RemoteConfigManager::Instance().Config = platform::AppConfig(values);
        EXPECT_EQ(common.GetShopPrice(half), c.half);
        EXPECT_EQ(common.GetShopPrice(odd), c.odd);
        // The base price never reads the remote factor.
        EXPECT_EQ(common.GetItemPrice(half), 68);
        EXPECT_EQ(common.GetItemPrice(odd), 46);
    }
    // Level 4 lies beyond the three prices and must throw rather than take a neighbouring price.
    half.AvailableLevel = 4;
    EXPECT_THROW(common.GetShopPrice(half), std::out_of_range);
}

TEST_F(CatalogueTest, BoughtFlagsAreSharedByEqualIdsOfBothCatalogues) {
    const VLWardrobeData& female = data->WardrobeData[1];
    const VLWardrobeData& male = data->WardrobeData[0];
    // Buying works through a const catalogue because the flag lives in the settings under the
    // item's id, which is why the male item 7 reads as bought too.
    female.PurchaseWithID(7);
    EXPECT_TRUE(male.Item(7).Purchased());
    EXPECT_EQ(platform::Settings::Current().GetInt("WardrobeItemDataPurchased7"), 1);
    female.PurchaseWithID(5000);
    EXPECT_FALSE(platform::Settings::Current().HasKey("WardrobeItemDataPurchased5000"));

    // Anything but 1 reads as not bought.
    platform::Settings::Current().SetInt("WardrobeItemDataPurchased8", 2);
    EXPECT_FALSE(female.Item(8).Purchased());

    data->WardrobeData[0].PurchasedAtStart = {60, 116, 0};
    // Turns the list into bought flags; id 0 is in it because 0 is a valid item, not a mark for
    // none.
    male.AddAvailableAtStart();
    for (const std::int32_t id : {60, 116, 0}) EXPECT_TRUE(male.Item(id).Purchased()) << id;
}

TEST_F(CatalogueTest, KindsLeadToTheirOptionAndHeader) {
    EXPECT_EQ(VLWardrobeCreator::GetWardrobeOption(Type::HandBag2), Option::Accessories);
    EXPECT_EQ(VLWardrobeCreator::SubCategoryConverter(Type::HandBag2), Sub::Purse);
    EXPECT_EQ(VLWardrobeCreator::GetWardrobeOption(Type::Beard), Option::Hairstyle);
    EXPECT_EQ(VLWardrobeCreator::SubCategoryConverter(Type::BottomInner), Sub::Inner);
    EXPECT_EQ(VLWardrobeCreator::DressSubCategoryName(VLWardrobeCreator::SubCategoryConverter(Type::Bottom)), "Lowers");
    EXPECT_EQ(VLWardrobeCreator::DressSubCategoryName(Sub::BoeTie), "Boe Tie");
    EXPECT_THROW(VLWardrobeCreator::GetWardrobeOption(static_cast<Type>(25)), std::out_of_range);
    EXPECT_THROW(VLWardrobeCreator::DressSubCategoryName(static_cast<Sub>(22)), std::out_of_range);
}

}  // namespace
}  // namespace vellora
