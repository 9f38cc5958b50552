/*
 * Builds the shop page, a scrolled column of pack sections under a row of tabs, and later gives
 * the running shop the texts and scroll positions it works with. The texts of the money packs go
 * to a component on the page as soon as they are made, while Connect finds those of the coin packs
 * again by their path. Where a section starts is worked out from the size constants and not
 * measured, so the constants and the layout have to change together.
 */
#include "scenes/mainmenu/panels/ShopPanelBuilder.h"

#include <functional>
#include <vector>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/travel/VerifiedTravelShop.h"
#include "progression/shop/VLShopManager.h"
#include "progression/shop/ViewPurchaseAmount.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/DailyRewardManagerBuilder.h"
#include "scenes/mainmenu/panels/VerifiedTravelShopBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

// Connect looks for the page under this path, while Build takes its name from the caller, so the
// caller has to name it "ShopPanel".
constexpr const char* PanelPath = "MainMenu/ShopPanel";
constexpr int PacksPerRow = 2;
constexpr float TitleHeight = 48.0f;
constexpr float PackHeight = 230.0f;
constexpr float PackIconSize = 88.0f;

// Runs `action` on the shop when there is one.
std::function<void()> OnShop(std::function<void(VLShopManager&)> action) {
    // The shop is looked up at each tap and not when the button is made, so the page can be built
    // before the shop exists.
    return [action = std::move(action)] {
        if (VLShopManager* shop = VLShopManager::Instance()) action(*shop);
    };
}

// The texts of one section; entry i of both lists belongs to pack i.
struct PackLabels {
    std::vector<engine::Ref<engine::Text>> amounts;
    std::vector<engine::Ref<engine::Text>> prices;
};

void SectionTitle(engine::Node& sections, const std::string& name, const std::string& text) {
    engine::Node& title = sections.AddChild(name);
    UiFactory::Sized(title, -1.0f, TitleHeight);
    UiFactory::Label(title, text, TextStyle::Heading, Theme::Current().card.titleColor,
                     engine::TextAlignment::MiddleLeft)
        .SetBold(true);
}

// A grid of `count` pack cards, each with `icon`, its amount and a buy button running `buy` with its index.
PackLabels Packs(engine::Node& sections, const std::string& name, std::size_t count, const std::string& icon,
                 const std::function<void(VLShopManager&, std::int32_t)>& buy) {
    std::vector<std::string> names;
    // Connect finds the coin packs by these names, so a change here has to be made there too.
    for (std::size_t i = 0; i < count; ++i) names.push_back("Pack" + std::to_string(i));
    PackLabels labels;
    const Theme& look = Theme::Current();
    const std::vector<engine::Node*> cells = UiFactory::Grid(sections, name, names, PacksPerRow);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        UiFactory::Column(*cells[i], 0.0f);  // the cell is as tall as its card
        engine::Node& card = UiFactory::Card(*cells[i], "Card");
        UiFactory::Sized(card, -1.0f, PackHeight);
        UiFactory::Icon(card, "Icon", icon, PackIconSize);
        labels.amounts.emplace_back(&UiFactory::Label(card.AddChild("Amount"), "", TextStyle::Number,
                                                      look.card.titleColor));
        engine::Node& buttonNode = card.AddChild("BuyButton");
        engine::Button& button = UiFactory::Button(buttonNode, ButtonKind::Primary, "");
        const auto index = static_cast<std::int32_t>(i);
        // Both values are copied into the listener: `buy` refers to a temporary of the caller that
        // is gone before the first tap.
        button.onClick.AddListener(OnShop([buy, index](VLShopManager& shop) { buy(shop, index); }));
        engine::Text* price = buttonNode.Find("Label")->GetComponent<engine::Text>();
        // With rich text on, tags in a price are read as formatting and not shown as characters.
        price->SetRichText(true);
        labels.prices.emplace_back(price);
    }
    return labels;
}

// Rounds up, so a last row that is not full still counts: 5 packs give (5 + 1) / 2 = 3 rows, 4
// give 2 and none give 0.
int Rows(std::size_t packs) { return static_cast<int>((packs + PacksPerRow - 1) / PacksPerRow); }

// Where the coin section starts in the scrolled column: below the money section's title and its rows of packs.
float CoinSectionStart(std::size_t moneyPacks) {
    const float gap = Theme::Current().spacing.small;
    const int rows = Rows(moneyPacks);
    // Title, gap, the rows with gaps between them, and the gap before the next title. Four packs
    // with a gap of, say, 8 give 48 + 8 + 460 + 8 + 8 = 532; no packs give 48 + 8 = 56. Build also
    // measures the coin section with this and adds the two results to find where the third section
    // starts.
    return TitleHeight + gap + static_cast<float>(rows) * PackHeight + static_cast<float>(rows - 1) * gap + gap;
}
}  // namespace

engine::Node& ShopPanelBuilder::Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation) {
    const VLShopData& data = GameDataAssets::Shop();
    UiFactory::PageParts page = UiFactory::Page(screen, name, "Shop", true);
    page.header.back->onClick.AddListener(engine::Guard(navigation, [&navigation] { navigation.BackPanel(); }));

    // The third tab gets its button further down, once the object it calls has been built.
    const std::vector<engine::Node*> tabs =
        UiFactory::Grid(page.content, "Tabs", {"MoneyTab", "CoinsTab", "VerifiedTab"}, 3);
    UiFactory::Button(*tabs[0], ButtonKind::Secondary, "Vellora Money", "IconMoney")
        .onClick.AddListener(OnShop([](VLShopManager& shop) { shop.GoToPremiumShop(); }));
    UiFactory::Button(*tabs[1], ButtonKind::Secondary, "Vellora Coin", "IconCoin")
        .onClick.AddListener(OnShop([](VLShopManager& shop) { shop.GoToCreditShop(); }));

    engine::Node& sections = UiFactory::ScrollingColumn(page.content, "Packs", 100000.0f);
    // The spare height goes to the node around the column, not to the column itself.
    UiFactory::Flexible(*sections.Parent(), -1.0f, 1.0f);
    SectionTitle(sections, "MoneyTitle", "Vellora Money");
    const PackLabels money = Packs(sections, MoneyPacksName, data.PremiumPacks.size(), "IconMoney",
                                   [](VLShopManager& shop, std::int32_t i) { shop.PremiumBuyClicked(i); });
    SectionTitle(sections, "CoinsTitle", "Vellora Coin");
    // The returned labels are dropped, because Connect looks these texts up for the shop.
    Packs(sections, CoinPacksName, data.CreditPacks.size(), "IconCoin",
          [](VLShopManager& shop, std::int32_t i) { shop.CreditBuyClicked(i); });
    // The verified travel uploads come last: below the money and the coin sections.
    VerifiedTravelShop& verified = VerifiedTravelShopBuilder::Build(
        page.node, sections, navigation,
        CoinSectionStart(data.PremiumPacks.size()) + CoinSectionStart(data.CreditPacks.size()));
    UiFactory::Button(*tabs[2], ButtonKind::Secondary, "Verified", "TravelGameSprite")
        .onClick.AddListener(engine::Guard(verified, [&verified] { verified.GoToVerifiedShop(); }));
    // Stands after the sections whose start is calculated, so its height shifts none of them.
    DailyRewardManagerBuilder::BuildSection(sections);  // the daily reward board, last

    // Both lists were filled in the order of PremiumPacks, so the component can match texts and
    // packs by index.
    auto& amounts = page.node.AddComponent<ViewPurchaseAmount>();
    amounts.shopData = &data;
    amounts.ReceiveAmountTMP = money.amounts;
    amounts.RealMoneyRequiredTMP = money.prices;
    return page.node;
}

// Run this after Build, with the page in `scene`. If the column is not found the shop is left
// untouched; if only the coin packs are missing, it still gets its scroll positions.
void ShopPanelBuilder::Connect(VLShopManager& shop, engine::Scene& scene) {
    engine::Node* sections = scene.Find(std::string(PanelPath) + "/" + SectionsPath);
    if (!sections) return;
    shop.contentRect = sections;
    shop.premiumShopYPosition = 0.0f;
    shop.creditShopYPosition = CoinSectionStart(GameDataAssets::Shop().PremiumPacks.size());
    engine::Node* coins = sections->Find(CoinPacksName);
    if (!coins) return;
    for (std::size_t i = 0; i < GameDataAssets::Shop().CreditPacks.size(); ++i) {
        // Follows the nesting of the grid and of Packs. With two packs in a row, pack 3 is at
        // "Row1/Pack3/Card/".
        const std::string row = "Row" + std::to_string(i / PacksPerRow) + "/Pack" + std::to_string(i) + "/Card/";
        engine::Node* amount = coins->Find(row + "Amount");
        engine::Node* price = coins->Find(row + "BuyButton/Label");
        // A text that is not found still takes its place as a null entry, so entry i stays with
        // pack i. The lists are appended to and not cleared, so they have to be empty beforehand.
        shop.moneyAmount.emplace_back(amount ? amount->GetComponent<engine::Text>() : nullptr);
        shop.moneyPremiumAmount.emplace_back(price ? price->GetComponent<engine::Text>() : nullptr);
    }
}

}  // namespace vellora
