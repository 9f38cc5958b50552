#include "scenes/mainmenu/BarViewsBuilder.h"

#include <algorithm>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/layout/HorizontalLayoutGroup.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/TabHighlight.h"
#include "shell/sound/VibrationManager.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

// A bar across the whole width along the top (y 1) or the bottom (y 0) of `screen`, `height` tall.
engine::Node& Edge(engine::Node& screen, const std::string& name, float y, float height) {
    engine::Node& bar = screen.AddChild(name);
    auto& rect = bar.Rect();
    rect.anchorMin = {0.0f, y};
    rect.anchorMax = {1.0f, y};
    rect.pivot = {0.5f, y};
    rect.anchoredPosition = {};
    rect.sizeDelta = {0.0f, height};
    return bar;
}

}  // namespace

void BarViewsBuilder::Opens(engine::Button& button, VLNavigationSystem& navigation, PanelType panel) {
    button.onClick.AddListener(engine::Guard(navigation, [&navigation, panel] {
        GameDataAssets::Vibration().SectionVibration(0.0f);
        navigation.ShowPanel(panel);
    }));
}

engine::Node& BarViewsBuilder::BuildTopBar(engine::Node& screen, const std::string& name) {
    const Theme::Header& style = Theme::Current().header;
    engine::Node& bar = Edge(screen, name, 1.0f, style.height);
    UiFactory::Picture(bar, style.sprite);
    return bar;
}

engine::Node& BarViewsBuilder::BuildBottomBar(engine::Node& screen, const std::string& name,
                                              VLNavigationSystem& navigation) {
    static constexpr Tab tabs[] = {
        {"FeedButton", "Feed", "IconFeed", PanelType::UserFeedPanel},
        {"HomeButton", "Home", "IconHome", PanelType::ProfilePanel},
        {"StatsButton", "Stats", "IconStats", PanelType::GameStatsPanel},
        {"ShopButton", "Shop", "IconShop", PanelType::ShopPanel},
        {"SettingsButton", "Settings", "IconSettings", PanelType::SettingsPanel},
    };
    const Theme& look = Theme::Current();
    const Theme::Bar& style = look.bar;
    engine::Node& bar = Edge(screen, name, 0.0f, style.height);
    bar.AddComponent<engine::Image>().SetSprite(style.sprite);  // taps between the tabs stop at the bar
    UiFactory::Row(bar, style.padding, engine::Padding::All(style.padding)).SetChildForceExpandWidth(true);

    auto& highlight = bar.AddComponent<TabHighlight>();
    highlight.category = navigation.Category;
    const auto& names = navigation.PanelName;
    const std::string top = names[static_cast<int>(PanelType::TopPanel)];
    const std::string bottom = names[static_cast<int>(PanelType::BottomPanel)];
    std::copy_if(names.begin(), names.end(), std::back_inserter(highlight.panels),
                 [&](const std::string& panel) { return panel != top && panel != bottom; });
    highlight.labelColor = style.labelColor;
    highlight.selectedLabelColor = style.selectedLabelColor;

    for (const Tab& tab : tabs) {
        engine::Node& node = bar.AddChild(tab.node);
        UiFactory::Flexible(node, 1.0f, -1.0f);
        UiFactory::HitArea(node);
        Opens(node.AddComponent<engine::Button>(), navigation, tab.panel);
        engine::Node& selected = UiFactory::Fill(node, "Selected");
        UiFactory::Picture(selected, style.selectedSprite);
        selected.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);  // behind the tab's column
        selected.SetActive(false);
        UiFactory::Column(node, 0.0f).SetChildAlignment(engine::Alignment::MiddleCenter);
        UiFactory::Icon(node, "Icon", tab.icon, style.iconSize);
        engine::Text& label =
            UiFactory::Label(node.AddChild("Label"), tab.label, TextStyle::Caption, style.labelColor);
        label.SetBold(true);
        highlight.tabs.push_back({names[static_cast<int>(tab.panel)], &selected, &label});
    }
    return bar;
}

void BarViewsBuilder::BuildSocialCorner(engine::Node& header, VLNavigationSystem& navigation) {
    static constexpr Tab buttons[] = {
        {"NotificationsButton", "", "IconNotifications", PanelType::NotificationPanel},
        {"FriendsButton", "", "IconFriends", PanelType::FriendsListPanel},
    };
    const Theme& look = Theme::Current();
    const Theme::Header& style = look.header;
    const float width = 2.0f * style.backSize + look.spacing.small;
    engine::Node& corner = UiFactory::Pinned(header, "Corner", {1.0f, 0.5f}, {width, style.backSize},
                                             {-style.padding, style.depth / 2.0f});
    UiFactory::Row(corner, look.spacing.small);
    for (const Tab& button : buttons) {
        engine::Node& node = corner.AddChild(button.node);
        Opens(UiFactory::RoundButton(node, style.backSprite, button.icon, style.backSize), navigation, button.panel);
    }
}

}  // namespace vellora
