/*
 * Builds the statistics screen in two steps. Build makes the page with its tab row, its manager
 * and an empty body; Connect, which needs the finished panels, moves the three tab views into that
 * body and then has the level screen built. A tap on a tab calls the matching method of
 * StatsPanelManager, which holds a pointer to each tab's indicator.
 */
#include "scenes/mainmenu/StatsPanelManagerBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/views/View.h"
#include "progression/stats/StatsPanelManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/AchievementPanelManagerBuilder.h"
#include "scenes/mainmenu/LevelsPanelManagerBuilder.h"
#include "scenes/mainmenu/PanelViewsBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

const Theme& Look() { return Theme::Current(); }

constexpr float TabHeight = 64.0f;
constexpr float IndicatorHeight = 4.0f;

// Adds one tab and returns its indicator line, which the caller stores in the manager. `action` is
// the manager method the tap runs: the "Achievements" tab, for instance, is passed
// ShowAchievementsPanel, and its listener calls that on `manager`.
engine::Node& AddTab(engine::Node& tabs, const std::string& name, const std::string& label,
                     StatsPanelManager& manager, void (StatsPanelManager::*action)()) {
    engine::Node& tab = tabs.AddChild(name);
    UiFactory::Flexible(tab, 1.0f, -1.0f);
    UiFactory::Sized(tab, -1.0f, TabHeight);
    UiFactory::Column(tab, Look().spacing.small).SetChildAlignment(engine::Alignment::UpperCenter);
    UiFactory::HitArea(tab);
    tab.AddComponent<engine::Button>().onClick.AddListener(
        engine::Guard(manager, [&manager, action] { (manager.*action)(); }));
    engine::Text& text = UiFactory::Label(tab.AddChild("Label"), label, TextStyle::Button, Look().card.titleColor);
    text.SetBold(true);
    engine::Node& selected = tab.AddChild("Selected");
    // The line takes no raycasts, so it can't catch a tap meant for the tab's hit area.
    UiFactory::Box(selected, Look().palette.at("primary")).SetRaycastTarget(false);
    UiFactory::Sized(selected, -1.0f, IndicatorHeight);
    // Each indicator starts hidden; until the manager turns one on, no tab looks selected.
    selected.SetActive(false);
    return selected;
}

}  // namespace

engine::Node& StatsPanelManagerBuilder::Build(engine::Node& screen, const std::string& name,
                                              VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, PanelViewsBuilder::Title(name), true);
    // Back goes through the navigation rather than hiding the page directly, so the navigation
    // stays in charge of which panel is open.
    page.header.back->onClick.AddListener(engine::Guard(navigation, [&navigation] { navigation.BackPanel(); }));
    auto& manager = page.node.AddComponent<StatsPanelManager>();
    manager.playerData = &GameDataAssets::PlayerData();
    engine::Node& tabs = page.content.AddChild("Tabs");
    UiFactory::Row(tabs, Look().spacing.small);
    manager.leaderboardSelected =
        &AddTab(tabs, "Leaderboard", "Leaderboard", manager, &StatsPanelManager::ShowLeaderboardPanel);
    manager.achievementsSelected =
        &AddTab(tabs, "Achievements", "Achievements", manager, &StatsPanelManager::ShowAchievementsPanel);
    manager.bestShotSelected =
        &AddTab(tabs, "BestShots", "Best Shots", manager, &StatsPanelManager::ShowBestShotsPanel);
    // The screen opens on the leaderboard each time it is fully shown.
    page.node.AddComponent<platform::View>().visibilityChanged.AddListener(
        engine::Guard(manager, [&manager](float visibility) { manager.OnPanelVisible(visibility); }));
    // Connect finds this node by the path "Content/Body", so renaming it here without changing
    // that path would leave the tabs' views outside the screen.
    engine::Node& body = page.content.AddChild("Body");
    UiFactory::Flexible(body, 1.0f, 1.0f);
    return page.node;
}

// `panels` is indexed by panel number without a bounds check, so it must reach at least to the
// highest of the panel numbers used here. Its entries may be null.
void StatsPanelManagerBuilder::Connect(engine::Node& screen, VLNavigationSystem& navigation,
                                       const std::vector<engine::Node*>& panels) {
    engine::Node* stats = panels[static_cast<std::size_t>(PanelType::GameStatsPanel)];
    engine::Node* body = stats ? stats->Find("Content/Body") : nullptr;
    if (body) {
        // The tabs' views fill the body under the tabs; the screen's own header serves them all.
        for (const PanelType tab :
             {PanelType::LeaderboardPanel, PanelType::AchievementsPanel, PanelType::BestShotPanel}) {
            engine::Node* view = panels[static_cast<std::size_t>(tab)];
            // A tab whose view was not built is skipped; the others still move.
            if (!view) continue;
            // The view changes parent before its rect is set, because stretching is relative to
            // the parent. Zero size difference and zero offset then make it cover the body
            // exactly, whatever its rect was as a panel of its own.
            view->SetParent(*body);
            auto& rect = view->Rect();
            rect.Stretch();
            rect.sizeDelta = {0.0f, 0.0f};
            rect.anchoredPosition = {0.0f, 0.0f};
            if (engine::Node* header = view->Find("Header")) header->SetActive(false);
            // The achievements view gets a header built for it here, after its page header is
            // hidden.
            if (tab == PanelType::AchievementsPanel) AchievementPanelManagerBuilder::BuildHeader(*view);
        }
    }
    // Outside the check above, so the level screen is built even when there is no statistics
    // screen.
    LevelsPanelManagerBuilder::Build(screen, navigation);
}

}  // namespace vellora
