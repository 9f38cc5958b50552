/*
 * Builds the social bar on the pages listed in Screens and connects it to a TopBarManager of its
 * own. The manager gets pointers to the two balance texts and to the notification badge with its
 * count, so it can update them later. Search and notifications go through the manager, while the
 * friends button asks the navigation directly.
 */
#include "scenes/mainmenu/TopBarManagerBuilder.h"

#include <string>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "social/topbar/TopBarManager.h"

namespace vellora {

namespace {

constexpr float IconSize = 28.0f;
constexpr float BadgeSize = 22.0f;

// A pill of `icon` and a number; returns the number's text.
engine::Text& Balance(engine::Node& bar, const std::string& name, const std::string& icon) {
    const Theme& look = Theme::Current();
    engine::Node& node = bar.AddChild(name);
    UiFactory::Row(node, look.spacing.small);
    UiFactory::Icon(node, "Icon", icon, IconSize);
    engine::Text& text = UiFactory::Label(node.AddChild("Amount"), "0", TextStyle::Number, look.card.titleColor,
                                          engine::TextAlignment::MiddleLeft);
    text.SetBold(true);
    return text;
}

// A round button with the sprite and size of the header's back button, so the bar's buttons match
// it.
engine::Button& Round(engine::Node& bar, const std::string& name, const std::string& icon) {
    const Theme::Header& style = Theme::Current().header;
    return UiFactory::RoundButton(bar.AddChild(name), style.backSprite, icon, style.backSize);
}

}  // namespace

void TopBarManagerBuilder::BuildBars(const std::vector<engine::Node*>& panels, VLNavigationSystem& navigation) {
    for (PanelType screen : Screens) {
        const auto index = static_cast<std::size_t>(screen);
        // A list too short for a screen's number is treated like a null entry: that screen gets no
        // bar and the rest go on.
        if (index < panels.size() && panels[index]) Build(*panels[index], screen, navigation);
    }
}

TopBarManager& TopBarManagerBuilder::Build(engine::Node& page, PanelType screen, VLNavigationSystem& navigation) {
    const Theme& look = Theme::Current();
    const Theme::Header& style = look.header;
    engine::Node& bar = page.AddChild("SocialTopBar");
    // Right under the header, where a page has one.
    bar.SetSiblingIndex(page.Find("Header") ? 1 : 0);
    // Button height plus the row's padding above and below: a backSize of 40 with a small spacing
    // of 8 would give 56.
    UiFactory::Sized(bar, -1.0f, style.backSize + 2.0f * look.spacing.small);
    UiFactory::Row(bar, look.spacing.medium, engine::Padding::All(look.spacing.small))
        .SetChildAlignment(engine::Alignment::MiddleLeft);

    auto& manager = bar.AddComponent<TopBarManager>();
    manager.playerData = &GameDataAssets::PlayerData();
    // Mind the pairing: cashText is the number beside IconCoin, and coinText the one beside
    // IconMoney.
    manager.cashText = &Balance(bar, "Coins", "IconCoin");
    manager.coinText = &Balance(bar, "Money", "IconMoney");
    // An empty flexible node takes up the spare width, which pushes the buttons after it to the
    // right end of the bar.
    UiFactory::Flexible(bar.AddChild("Space"), 1.0f, -1.0f);

    engine::Button& search = Round(bar, "SearchButton", "IconSearch");
    search.onClick.AddListener(engine::Guard(manager, [&manager] { manager.SearchForFriends(); }));
    Round(bar, "FriendsButton", "IconFriends").onClick.AddListener(engine::Guard(navigation, [&navigation] {
        navigation.ShowPanel(PanelType::FriendsListPanel);
    }));
    engine::Button& notifications = Round(bar, "NotificationsButton", "IconNotifications");
    // Captured by value in the listener, so each bar's button keeps the number of the page it was
    // built on.
    const int panelNum = static_cast<int>(screen);
    notifications.onClick.AddListener(
        engine::Guard(manager, [&manager, panelNum] { manager.ShowNotificationPanel(panelNum); }));

    engine::Node& badge = UiFactory::Pinned(notifications.GetNode(), "Badge", {1.0f, 1.0f}, {BadgeSize, BadgeSize});
    // The badge hangs on the button's upper right corner. Leaving it out of the layout keeps a
    // layout on the button from moving or resizing it.
    badge.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    UiFactory::Picture(badge, "BadgeDot");
    engine::Text& count =
        UiFactory::Label(UiFactory::Fill(badge, "Label"), "0", TextStyle::Caption, look.palette.at("textOnPrimary"));
    count.SetBold(true);
    // Hidden with a "0" until the badge is switched on through the manager's pointer.
    badge.SetActive(false);
    manager.notificationBadge = &badge;
    manager.notificationCount = &count;
    return manager;
}

}  // namespace vellora
