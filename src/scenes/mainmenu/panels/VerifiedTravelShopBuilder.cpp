/*
 * Builds a shop section that sells verified uploads, one tappable card per tier. The shop
 * component goes on the page while the title and cards go into the scrolled column, so the
 * component is handed pointers to the column and to the price texts it has to reach. A tap on a
 * card calls the component with that tier's index, and its openMap callback leads to
 * OpenTravelMap, which starts the travel upload through the hub's manager.
 */
#include "scenes/mainmenu/panels/VerifiedTravelShopBuilder.h"

#include <string>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/travel/VerifiedTravelShop.h"
#include "platform/views/Views.h"
#include "posting/hub/UploadPanelManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

constexpr float TitleHeight = 48.0f;
constexpr float CardHeight = 96.0f;

const Theme& Look() { return Theme::Current(); }

std::string Comments(int tier) { return std::to_string(tier) + (tier == 1 ? " verified comment" : " verified comments"); }

}  // namespace

// Looks the hub up among the registered views at the moment of the call, so nothing is cached. If
// the view is not registered, or its node carries no UploadPanelManager, the call does nothing.
void VerifiedTravelShopBuilder::OpenTravelMap(VLNavigationSystem& navigation) {
    platform::View* hub = platform::Views::Current().Find(navigation.Category, "UploadPanel");
    if (UploadPanelManager* manager = hub ? hub->GetNode().GetComponent<UploadPanelManager>() : nullptr) {
        manager->UploadTravel();
    }
}

VerifiedTravelShop& VerifiedTravelShopBuilder::Build(engine::Node& page, engine::Node& sections,
                                                     VLNavigationSystem& navigation, float sectionY) {
    auto& shop = page.AddComponent<VerifiedTravelShop>();
    shop.shopData = &GameDataAssets::Shop();
    shop.navigationSystem = &navigation;
    shop.contentRect = &sections;
    shop.verifiedShopYPosition = sectionY;
    // After the payment the map opens as the hub's travel button opens it.
    shop.openMap = [&navigation] { OpenTravelMap(navigation); };

    engine::Node& title = sections.AddChild("VerifiedTitle");
    UiFactory::Sized(title, -1.0f, TitleHeight);
    UiFactory::Label(title, "Verified Travel Photos", TextStyle::Heading, Look().card.titleColor,
                     engine::TextAlignment::MiddleLeft)
        .SetBold(true);
    // Tiers count from 1 because the number is shown to the player and names the card, while the
    // component counts from 0: "Verified3" fills verifiedText[2] and buys with index 2.
    for (int tier = 1; tier <= VerifiedTravelShop::TierCount; ++tier) {
        engine::Node& card = UiFactory::Card(sections, "Verified" + std::to_string(tier));
        UiFactory::Sized(card, -1.0f, CardHeight);
        UiFactory::Row(card, Look().spacing.medium, engine::Padding::All(Look().spacing.small))
            .SetChildAlignment(engine::Alignment::MiddleLeft);
        UiFactory::Icon(card, "Icon", "TravelGameSprite", CardHeight - 2.0f * Look().spacing.medium);
        engine::Node& label = card.AddChild("Label");
        UiFactory::Label(label, Comments(tier), TextStyle::Body, Look().card.titleColor, engine::TextAlignment::MiddleLeft);
        UiFactory::Flexible(label, 1.0f, -1.0f);
        engine::Node& price = card.AddChild("Price");
        UiFactory::Sized(price, 140.0f, -1.0f);
        engine::Text& text = UiFactory::Label(price, "", TextStyle::Number, Look().card.titleColor);
        text.SetRichText(true);
        shop.verifiedText[static_cast<std::size_t>(tier - 1)] = &text;
        UiFactory::HitArea(card);
        // The tier is captured by value, since the loop variable is gone by the time a card is
        // tapped.
        card.AddComponent<engine::Button>().onClick.AddListener(
            engine::Guard(shop, [&shop, tier] { shop.VerifiedUploadBuyClicked(tier - 1); }));
    }
    return shop;
}

}  // namespace vellora
