/*
 * Checks the shop's pack tables, first as shipped and then as broken text. The shipped table is
 * matched against the local store's catalogue by product name and price text, so the two data
 * files have to agree. Broken tables are built by Packs, written to a temporary shop.json and
 * loaded, and each must raise a DataError that names both the file and the faulty entry.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/data/DataError.h"
#include "platform/store/LocalStore.h"
#include "progression/shop/VLShopData.h"
#include "progression/shop/VLShopManager.h"
#include "progression/shop/ViewPurchaseAmount.h"

namespace vellora {
namespace {

const std::filesystem::path Shipped = std::filesystem::path(VELLORA_SOURCE_DIR) / "data";

// A table of that many packs of each kind, the money packs all `premiumPack`.
std::string Packs(int verified, int credit, int premium,
                  const std::string& premiumPack = R"({"PremiumAmount": 100, "MoneyRequired": 0.99})") {
    // Zero copies give "[]", which is how the empty credit table below is made.
    auto list = [](int count, const std::string& entry) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) text += (i ? "," : "") + entry;
        return text + "]";
    };
    return R"({"VerifiedUploadPacks": )" + list(verified, R"({"InitialPremiumCost": 30, "Differnece": 5})") +
           R"(, "CreditPacks": )" + list(credit, R"({"CreditAmount": 1000, "PremiumRequired": 50})") +
           R"(, "PremiumPacks": )" + list(premium, premiumPack) + "}";
}

TEST(VLShopDataTest, TheShippedTablesLoadAndTheStoreSellsEveryMoneyPackAtItsListPrice) {
    const VLShopData data = VLShopData::Load(Shipped / VLShopData::DataFile);
    EXPECT_EQ(data.VerifiedUploadPacks.size(), 4u);
    EXPECT_EQ(data.CreditPacks.size(), 4u);
    ASSERT_EQ(data.PremiumPacks.size(), 6u);
    const auto catalogue = platform::LocalStore::LoadCatalogue(Shipped / "store/catalogue.json");
    for (std::size_t i = 0; i < data.PremiumPacks.size(); ++i) {
        // Products are found by pack position, so the order of the table matters: index 2 stands
        // for "Premium Pack 3".
        const std::string name = VLShopManager::PremiumPackName(i);
        const auto product = std::find_if(catalogue.begin(), catalogue.end(),
                                          [&](const auto& candidate) { return candidate.name == name; });
        // Has to stop the test, because the next line dereferences the iterator.
        ASSERT_NE(product, catalogue.end()) << name;
        EXPECT_EQ(product->price, ViewPurchaseAmount::PriceText(data.PremiumPacks[i].MoneyRequired)) << name;
    }
}

TEST(VLShopDataTest, AFaultyTableNamesTheFileAndTheEntry) {
    testsupport::TempDir dir;
    // Each case departs in one respect from a table of 4, 1 and 6 packs.
    const struct {
        std::string text;
        std::string entry;
    } cases[] = {
        {Packs(3, 1, 6), "VerifiedUploadPacks"},
        {Packs(4, 0, 6), "CreditPacks"},
        {Packs(4, 1, 7), "PremiumPacks"},
        {Packs(4, 1, 5), "PremiumPacks"},
        {Packs(4, 1, 6, R"({"PremiumAmount": 0, "MoneyRequired": 0.99})"), "PremiumAmount"},
        {Packs(4, 1, 6, R"({"PremiumAmount": 10})"), "MoneyRequired"},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so Load reads the complete
        // text, and opening it again discards the previous case.
        std::ofstream(dir.Path() / "shop.json") << c.text;
        try {
            VLShopData::Load(dir.Path() / "shop.json");
            ADD_FAILURE() << c.text;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("shop.json"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.entry), std::string::npos) << error.what();
        }
    }
    // The same helper with the right counts must load, or the failures above could come from its
    // text.
    std::ofstream(dir.Path() / "shop.json") << Packs(4, 1, 6);
    EXPECT_EQ(VLShopData::Load(dir.Path() / "shop.json").PremiumPacks.size(), 6u);
}

TEST(VLShopDataTest, ListPriceTexts) {
    EXPECT_EQ(ViewPurchaseAmount::PriceText(4.99f), "$4.99");
    EXPECT_EQ(ViewPurchaseAmount::PriceText(99.99f), "$99.99");
    // A whole amount drops its decimals.
    EXPECT_EQ(ViewPurchaseAmount::PriceText(5.0f), "$5");
}

}  // namespace
}  // namespace vellora
