/*
 * Builds the main menu's top bar, its bottom tab bar and a small corner of two round buttons, and
 * connects their taps to the navigation. The bottom bar is driven by a table: its manager
 * components are added first, then the loop over the table builds each tab and stores pointers to
 * its parts in those managers. The highlight animation is set up last, since it copies the
 * references the loop has filled in. After building, control runs through the button listeners and
 * the managers that hold these pointers.
 */
#include "scenes/mainmenu/BarViewsBuilder.h"

#include <algorithm>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/layout/HorizontalLayoutGroup.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "posting/queue/PostQueueManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/bars/BottomPanelManager.h"
#include "shell/bars/VLBottomButtons.h"
#include "shell/bars/VLNotificationManager.h"
#include "shell/bars/VLTopPanel.h"
#include "shell/navigation/TabHighlight.h"
#include "shell/sound/VibrationManager.h"
#include "wardrobe/stories/VLStoryManager.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;
using Badge = BottomPanelManager::BottomButtonTypes;

constexpr engine::Vector2 BadgeSize{40.0f, 34.0f};
constexpr engine::Vector2 DotSize{18.0f, 18.0f};
constexpr engine::Vector2 CylinderSize{72.0f, 26.0f};
constexpr float SmallIconSize = 32.0f;
constexpr float ProgressMax = 100.0f;

using Dot = VLNotificationClass::TypeEnum;

// Badge and dot kinds are kept as plain ints so that a Tab can hold -1 for "none" beside the enum
// values.
constexpr int BadgeOf(Badge badge) { return static_cast<int>(badge); }
constexpr int DotOf(Dot dot) { return static_cast<int>(dot); }

// A small row of `icon` and a number text; returns the text.
engine::Text& Amount(engine::Node& bar, const std::string& name, const std::string& icon, float iconSize) {
    const Theme& look = Theme::Current();
    engine::Node& node = bar.AddChild(name);
    UiFactory::Row(node, look.spacing.small);
    UiFactory::Icon(node, "Icon", icon, iconSize);
    engine::Text& text = UiFactory::Label(node.AddChild("Amount"), "0", TextStyle::Number, look.header.titleColor);
    text.SetBold(true);
    return text;
}

// The number badge in the top right corner of a tab; clear until its count is above 0.
void AddBadge(engine::Node& tab, BottomPanelManager& manager, int badge) {
    const Theme& look = Theme::Current();
    engine::Node& node = UiFactory::Pinned(tab, "Badge", {1.0f, 1.0f}, BadgeSize);
    // The tab lays its children out in a column; without this flag the badge would take a place in
    // that column instead of staying pinned to the corner.
    node.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    UiFactory::Picture(node, "BadgeDot");
    auto& group = node.AddComponent<engine::CanvasGroup>();
    // The badge is hidden through its alpha while its node stays active, and the manager gets the
    // group to fade it in.
    group.SetAlpha(0.0f);
    engine::Text& text =
        UiFactory::Label(UiFactory::Fill(node, "Label"), "0", TextStyle::Caption, look.palette.at("textOnPrimary"));
    text.SetBold(true);
    // The badge number is the index into both arrays, so the group and the text of one tab share a
    // slot. A negative number would index far out of range, which is why the caller checks for -1
    // first.
    manager.notificationBadges[static_cast<std::size_t>(badge)] = &group;
    manager.notificationTexts[static_cast<std::size_t>(badge)] = &text;
}

// What a tab does to its badge's count besides opening its panel.
void Clears(engine::Button& button, BottomPanelManager& manager, int badge) {
    // A member pointer picks the manager's method once, at build time, so that one listener serves
    // the four kinds. The settings tab comes here with -1, matches no case and leaves through the
    // default, as the uploads tab does, without a listener.
    void (BottomPanelManager::*clear)() = nullptr;
    switch (static_cast<Badge>(badge)) {
        case Badge::FEED: clear = &BottomPanelManager::FeedButtonClicked; break;
        case Badge::HOME: clear = &BottomPanelManager::ProfileButtonClicked; break;
        case Badge::STATS: clear = &BottomPanelManager::StatsButtonClicked; break;
        case Badge::SHOP: clear = &BottomPanelManager::ShopButtonClicked; break;
        default: return;  // the uploads badge counts the queue, which no tap changes
    }
    // The method pointer is captured by value because the local variable is gone by the time a tap
    // arrives.
    button.onClick.AddListener(engine::Guard(manager, [&manager, clear] { (manager.*clear)(); }));
}

// The glowing base under a tab's icon that the bar's highlight animation switches on; hidden at first.
engine::Node& Cylinder(engine::Node& tab) {
    engine::Node& node = UiFactory::Pinned(tab, "Cylinder", {0.5f, 0.45f}, CylinderSize);
    // Keeps the base out of the tab's column, so showing or hiding it does not shift the icon and
    // the label.
    node.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    UiFactory::Picture(node, "BarCylinder");
    node.SetActive(false);
    return node;
}

// The highlight animation: each trigger enters the state of its name, which shows that tab's base alone ("Idle"
// shows none).
void Highlights(engine::Node& bar, BottomPanelManager& manager) {
    // Must run after the tabs are built: the references below are copied from the manager here, so
    // a base set later would stay unknown to the animation.
    auto& animator = bar.AddComponent<engine::Animator>();
    // These names are also the names of the triggers, so they have to match what fires them,
    // letter for letter, including "Achivement".
    const std::vector<std::pair<const char*, engine::Ref<engine::Node>>> states{
        {"Idle", {}}, {"Profile", manager.ProfileCylinder}, {"Achivement", manager.AchivementCylinder},
        {"Shop", manager.ShopCylinder}, {"Feed", manager.FeedCylinder}};
    const std::vector<engine::Ref<engine::Node>> cylinders{manager.FeedCylinder, manager.ProfileCylinder,
                                                           manager.ShopCylinder, manager.AchivementCylinder};
    for (const auto& [name, shown] : states) {
        engine::AnimatorState state;
        // The lambda owns copies of the list and of its own reference, since the locals end with
        // this call. Entering "Shop" turns the shop's base on and the other three off; for "Idle"
        // the reference is empty, no base equals it, and the four go off.
        state.onEnter = [cylinders, shown = shown](engine::Node&) {
            for (const auto& cylinder : cylinders) {
                if (cylinder) cylinder->SetActive(cylinder.Get() == shown.Get());
            }
        };
        animator.AddState(name, std::move(state));
    }
    // A second loop, so that the states are all added before the first transition names one.
    for (const auto& [name, shown] : states) animator.AddTriggerTransition(name, name);
    manager.animator = &animator;
}

// The small dot of an in-game badge kind in the top left corner of a tab; a tap on the tab clears it.
void AddDot(engine::Node& tab, engine::Button& button, VLNotificationManager& dots, VLNotificationClass::TypeEnum type) {
    engine::Node& node = UiFactory::Pinned(tab, "Dot", {0.0f, 1.0f}, DotSize);
    // Like the badge, the dot stays pinned to its corner, outside the tab's column.
    node.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    UiFactory::Picture(node, "BarDot");
    node.SetActive(false);
    VLNotificationClass dot;
    dot.NotificationPanel = &node;
    dot.NotificationType = type;
    // The list gets a copy of the entry, so the node and the kind must be set before this line.
    dots.notificationObjects.push_back(dot);
    // This adds to the listeners the button already has: the same tap opens the panel and clears
    // the dot.
    button.onClick.AddListener(engine::Guard(dots, [&dots, type] { dots.ClearNotification(type); }));
}

// A bar across the whole width along the top (y 1) or the bottom (y 0) of `screen`, `height` tall.
engine::Node& Edge(engine::Node& screen, const std::string& name, float y, float height) {
    engine::Node& bar = screen.AddChild(name);
    auto& rect = bar.Rect();
    // Both anchors share one y and span x from 0 to 1, so the size delta means two things: 0
    // across keeps the full width of the screen, and the second number is the height itself.
    rect.anchorMin = {0.0f, y};
    rect.anchorMax = {1.0f, y};
    // The pivot sits on the same edge as the anchors, so the bar grows into the screen: with y 1
    // it hangs down from the top, with y 0 it stands on the bottom.
    rect.pivot = {0.5f, y};
    rect.anchoredPosition = {};
    rect.sizeDelta = {0.0f, height};
    return bar;
}

}  // namespace

void BarViewsBuilder::Opens(engine::Button& button, VLNavigationSystem& navigation, PanelType panel) {
    // The panel is captured by value, so each button keeps its own target although they share this
    // code.
    button.onClick.AddListener(engine::Guard(navigation, [&navigation, panel] {
        GameDataAssets::Vibration().SectionVibration(0.0f);
        navigation.ShowPanel(panel);
    }));
}

engine::Node& BarViewsBuilder::BuildTopBar(engine::Node& screen, const std::string& name) {
    const Theme& look = Theme::Current();
    const Theme::Header& style = look.header;
    // The children are added from left to right: the avatar, the followers column, the coins and
    // the money.
    engine::Node& bar = Edge(screen, name, 1.0f, style.height);
    UiFactory::Picture(bar, style.sprite);
    UiFactory::Row(bar, look.spacing.medium, engine::Padding::All(look.spacing.small));

    auto& panel = screen.AddComponent<VLTopPanel>();
    panel.playerData = &GameDataAssets::PlayerData();
    panel.avatarSprite = GameDataAssets::AvatarIcons().avatarSprite;
    panel.avatarImage = &UiFactory::Icon(bar, "Avatar", "", style.backSize);

    // The level over the bar of followers towards the next one and the followers still to go.
    engine::Node& progress = bar.AddChild("Followers");
    UiFactory::Column(progress, 0.0f).SetChildAlignment(engine::Alignment::MiddleLeft);
    // The column takes the width left over in the row, which pushes the two amounts to the right
    // end.
    UiFactory::Flexible(progress, 1.0f, -1.0f);
    engine::Node& level = progress.AddChild("Level");
    UiFactory::Row(level, look.spacing.small / 2.0f);
    UiFactory::Icon(level, "Icon", "BarLevel", SmallIconSize);
    panel.levelText = &UiFactory::Label(level.AddChild("Label"), "Level 1", TextStyle::Body, style.titleColor,
                                        engine::TextAlignment::MiddleLeft);
    panel.levelText->SetBold(true);
    engine::Slider& bar_ = UiFactory::Slider(progress.AddChild("Progress"));
    // The slider counts in whole steps from 0 to 100, so the value given to it has to be scaled to
    // that range rather than be a raw number of followers.
    bar_.SetMinValue(0.0f);
    bar_.SetMaxValue(ProgressMax);
    bar_.SetWholeNumbers(true);
    bar_.SetInteractable(false);
    if (engine::Node* handle = bar_.GetNode().Find("Handle")) handle->SetActive(false);  // shows, takes no drag
    panel.followerProgressBar = &bar_;
    panel.followerRemainingText = &UiFactory::Label(progress.AddChild("Remaining"), "", TextStyle::Caption,
                                                    style.titleColor, engine::TextAlignment::MiddleLeft);

    // The amounts start as "0"; the panel keeps the text nodes to write the player's numbers into
    // them.
    panel.creditText = &Amount(bar, "Coins", "IconCoin", SmallIconSize);
    panel.premiumText = &Amount(bar, "Money", "IconMoney", SmallIconSize);
    return bar;
}

engine::Node& BarViewsBuilder::BuildBottomBar(engine::Node& screen, const std::string& name,
                                              VLNavigationSystem& navigation) {
    // The row order is the order of the tabs from left to right. Entries left out fall back to -1:
    // the upload tab has a badge but no dot, and the settings tab has neither.
    static constexpr Tab tabs[] = {
        {"FeedButton", "Feed", "IconFeed", PanelType::UserFeedPanel, BadgeOf(Badge::FEED), DotOf(Dot::Feed)},
        {"HomeButton", "Home", "IconHome", PanelType::ProfilePanel, BadgeOf(Badge::HOME), DotOf(Dot::Home)},
        {"UploadButton", "Upload", "IconUpload", PanelType::UploadPanel, BadgeOf(Badge::UPLOADS)},
        {"StatsButton", "Stats", "IconStats", PanelType::GameStatsPanel, BadgeOf(Badge::STATS), DotOf(Dot::Achievement)},
        {"ShopButton", "Shop", "IconShop", PanelType::ShopPanel, BadgeOf(Badge::SHOP), DotOf(Dot::Shop)},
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
    // Panel names are looked up by the number of their PanelType, so the navigation's list must be
    // in the order of that enum.
    const std::string top = names[static_cast<int>(PanelType::TopPanel)];
    const std::string bottom = names[static_cast<int>(PanelType::BottomPanel)];
    // The two bars have names in the same list but no tab of their own, so they are left out of
    // the panels handed to the highlight.
    std::copy_if(names.begin(), names.end(), std::back_inserter(highlight.panels),
                 [&](const std::string& panel) { return panel != top && panel != bottom; });
    // The managers go on the bar before the loop, because each tab writes pointers to its nodes
    // into them.
    auto& badges = bar.AddComponent<BottomPanelManager>();
    badges.queue = &PostQueueManager::Instance();
    auto& dots = bar.AddComponent<VLNotificationManager>();
    auto& dressup = bar.AddComponent<VLBottomButtons>();
    // Looked up once, here, so the story manager has to be on the navigation's node before the bar
    // is built.
    dressup.StoryManager = navigation.GetNode().GetComponent<VLStoryManager>();
    dressup.gameRewardData = GameDataAssets::Rings().dressUp;
    highlight.labelColor = style.labelColor;
    highlight.selectedLabelColor = style.selectedLabelColor;

    for (const Tab& tab : tabs) {
        engine::Node& node = bar.AddChild(tab.node);
        UiFactory::Flexible(node, 1.0f, -1.0f);
        UiFactory::HitArea(node);
        engine::Button& button = node.AddComponent<engine::Button>();
        // Opening the panel is the first listener added; the clearing of the badge and of the dot
        // follow on the same button.
        Opens(button, navigation, tab.panel);
        Clears(button, badges, tab.badge);
        // The order of children is the drawing order: the selection and the base come first and
        // lie behind, then the icon and the label, and the badge and the dot end up on top.
        engine::Node& selected = UiFactory::Fill(node, "Selected");
        UiFactory::Picture(selected, style.selectedSprite);
        selected.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);  // behind the tab's column
        selected.SetActive(false);
        // Behind the icon, like the selection.
        switch (tab.badge) {
            case BadgeOf(Badge::FEED): badges.FeedCylinder = &Cylinder(node); break;
            case BadgeOf(Badge::HOME): badges.ProfileCylinder = &Cylinder(node); break;
            // The names differ here: the statistics tab's base is the manager's
            // AchivementCylinder, and the home tab's is its ProfileCylinder. The highlight states
            // use the same pairs.
            case BadgeOf(Badge::STATS): badges.AchivementCylinder = &Cylinder(node); break;
            case BadgeOf(Badge::SHOP): badges.ShopCylinder = &Cylinder(node); break;
            default: break;
        }
        // The column places just the icon and the label; the selection, the base, the badge and
        // the dot opt out of the layout.
        UiFactory::Column(node, 0.0f).SetChildAlignment(engine::Alignment::MiddleCenter);
        UiFactory::Icon(node, "Icon", tab.icon, style.iconSize);
        engine::Text& label =
            UiFactory::Label(node.AddChild("Label"), tab.label, TextStyle::Caption, style.labelColor);
        label.SetBold(true);
        // The checks keep -1 away from the array index and from the cast to a dot kind.
        if (tab.badge >= 0) AddBadge(node, badges, tab.badge);
        if (tab.dot >= 0) AddDot(node, button, dots, static_cast<Dot>(tab.dot));
        // Ties the panel's name to the nodes that change with the selection, so the highlight can
        // go from a name to a tab.
        highlight.tabs.push_back({names[static_cast<int>(tab.panel)], &selected, &label});
    }
    // Only now are the bases of the four tabs known to the manager.
    Highlights(bar, badges);
    return bar;
}

void BarViewsBuilder::BuildSocialCorner(engine::Node& header, VLNavigationSystem& navigation) {
    static constexpr Tab buttons[] = {
        {"NotificationsButton", "", "IconNotifications", PanelType::NotificationPanel},
        {"FriendsButton", "", "IconFriends", PanelType::FriendsListPanel},
    };
    const Theme& look = Theme::Current();
    const Theme::Header& style = look.header;
    // Room for two buttons and the gap between them: with buttons of 80 and a gap of 10 this gives
    // 170. A third entry in the table would need a wider corner.
    const float width = 2.0f * style.backSize + look.spacing.small;
    // Pinned to the middle of the right edge, then moved in by the padding and up by half the
    // depth, which centres it in the part of the header above a bottom strip of that depth.
    engine::Node& corner = UiFactory::Pinned(header, "Corner", {1.0f, 0.5f}, {width, style.backSize},
                                             {-style.padding, style.depth / 2.0f});
    UiFactory::Row(corner, look.spacing.small);
    for (const Tab& button : buttons) {
        engine::Node& node = corner.AddChild(button.node);
        // These entries carry no badge or dot, so a tap just gives the haptic and opens the panel.
        Opens(UiFactory::RoundButton(node, style.backSprite, button.icon, style.backSize), navigation, button.panel);
    }
}

}  // namespace vellora
