/*
 * Turns a short table of tabs into a row of equal buttons pinned to the top or bottom edge of a
 * screen. The two public builders differ only in their tables and in the edge they pass to the
 * shared BuildBar. Each button keeps its own panel type and a reference to the navigation, so a
 * tap goes straight to ShowPanel without passing through the bar.
 */
#include "scenes/BarViewsBuilder.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "scenes/GameDataAssets.h"
#include "scenes/UiFactory.h"
#include "shell/VibrationManager.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

constexpr float Margin = 8.0f;

}  // namespace

engine::Node& BarViewsBuilder::BuildTopBar(engine::Node& screen, const std::string& name,
                                           VLNavigationSystem& navigation) {
    static constexpr Tab tabs[] = {
        {"NotificationsButton", "Notifications", PanelType::NotificationPanel},
        {"FriendsButton", "Friends", PanelType::FriendsListPanel},
    };
    return BuildBar(screen, name, true, tabs, navigation);
}

engine::Node& BarViewsBuilder::BuildBottomBar(engine::Node& screen, const std::string& name,
                                              VLNavigationSystem& navigation) {
    static constexpr Tab tabs[] = {
        {"FeedButton", "Feed", PanelType::UserFeedPanel},
        {"HomeButton", "Home", PanelType::ProfilePanel},
        {"StatsButton", "Stats", PanelType::GameStatsPanel},
        {"ShopButton", "Shop", PanelType::ShopPanel},
        {"SettingsButton", "Settings", PanelType::SettingsPanel},
    };
    return BuildBar(screen, name, false, tabs, navigation);
}

engine::Node& BarViewsBuilder::BuildBar(engine::Node& screen, const std::string& name, bool top,
                                        std::span<const Tab> tabs, VLNavigationSystem& navigation) {
    const float height = top ? UiFactory::TopBarHeight : UiFactory::BottomBarHeight;
    engine::Node& bar = screen.AddChild(name);
    auto& rect = bar.Rect();
    // The anchors span the parent's width, so sizeDelta adds nothing in x and gives only the
    // height. Anchors and pivot share one y, which keeps the whole bar inside its edge.
    rect.anchorMin = {0.0f, top ? 1.0f : 0.0f};
    rect.anchorMax = {1.0f, top ? 1.0f : 0.0f};
    rect.pivot = {0.5f, top ? 1.0f : 0.0f};
    rect.anchoredPosition = {};
    rect.sizeDelta = {0.0f, height};
    UiFactory::Box(bar, UiFactory::BarColor);

    // One margin is taken off first and each slot ends with its own. With five tabs the last
    // button starts at 8 + 4 * slot, is slot - 8 wide, and so ends 8 short of ScreenWidth.
    const float slot = (UiFactory::ScreenWidth - Margin) / static_cast<float>(tabs.size());
    engine::Ref<VLNavigationSystem> target(navigation);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const Tab& tab = tabs[i];
        const float x = Margin + slot * static_cast<float>(i);
        engine::Node& node =
            UiFactory::Child(bar, tab.node, {0.0f, 0.5f}, {x, 0.0f}, {slot - Margin, height - 2.0f * Margin});
        const PanelType panel = tab.panel;
        UiFactory::Button(node, tab.label, UiFactory::Accent, 20).onClick.AddListener([target, panel] {
            // The haptic comes before the check, so a tap is felt even when the navigation is
            // gone.
            GameDataAssets::Vibration().SectionVibration(0.0f);
            if (target) target->ShowPanel(panel);
        });
    }
    return bar;
}

}  // namespace vellora
