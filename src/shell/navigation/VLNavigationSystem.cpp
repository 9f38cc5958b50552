/*
 * Moves between the main-menu panels by showing and hiding named views, with two panel ids as its
 * whole history. ShowPanel shifts the current id into the previous one, and BackPanel reads both
 * to choose a target, usually clearing the previous id, so "back" reaches one step before it falls
 * to home. Ids are positions in PanelName, and ids outside that table are stopped before they
 * reach the views.
 */
#include "shell/navigation/VLNavigationSystem.h"

#include "engine/Log.h"
#include "platform/views/Views.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

constexpr int Home = static_cast<int>(PanelType::ProfilePanel);

// Names the navigation itself relies on, whatever the scene puts in the table.
const std::string BottomPanelView = "BottomPanel";
const std::string FeedListView = "UserFeedPanel";

}  // namespace

// Position carries the meaning: entry 24, "FeedPanel", is the view of UserFeedPanel because that
// type's value is 24. Inserting, removing or moving a name would give other panels the wrong view.
const std::vector<std::string>& VLNavigationSystem::DefaultPanelNames() {
    static const std::vector<std::string> names{
        "HomeScreenPanel",
        "WardrobePanel",
        "StatsPanel",
        "ShopPanel",
        "SettingsPanel",
        "EditProfilePanel",
        "ChangeAvatarPanel",
        "LevelUpPanel",
        "DisplayImagePanel",
        "CreditsPanel",
        "PopupPanel",
        "TopPanel",
        "BottomPanel",
        "LevelInfo",
        "UploadDetails",
        "ChoicePanel",
        "BestShotPanel",
        "LeaderboardPanel",
        "AchievementsPanel",
        "DressupPanel",
        "TopicSelectionPanel",
        "TravelGamePanel",
        "TransitionAnimationsPanel",
        "FoodMealSelectionPanel",
        "FeedPanel",
        "SearchFriendPanel",
        "FriendsProfilePanel",
        "GameStatsPanel",
        "UploadPanel",
        "UploadImagePanel",
        "FeedSinglePostPanel",
        "UploadedImagePanel",
        "TopicPanel",
        "TemplateSelectionPanel",
        "SelectCountryPanel",
        "FoodGamePanel",
        "NotificationPanel",
        "FriendsListPanel",
        "PostCommentsPanel",
        "FeedbackPanel",
        "BugReportPanel",
        "FeaturePanel",
    };
    return names;
}

VLNavigationSystem* VLNavigationSystem::Instance() { return instance_.Get(); }

void VLNavigationSystem::Awake() { instance_ = this; }

void VLNavigationSystem::ShowView(int index, bool instant) {
    if (InTable(index)) platform::Views::Current().Show(Category, PanelName[index], instant);
}

void VLNavigationSystem::HideView(int index, bool instant) {
    if (InTable(index)) platform::Views::Current().Hide(Category, PanelName[index], instant);
}

void VLNavigationSystem::ShowPanel(int panelID, bool instantAction) {
    engine::Log::Debug("Showing panel: " + std::to_string(panelID));
    if (!InTable(panelID)) {
        // A wrong id must not leave the screen without any panel.
        engine::Log::Error("No panel with id " + std::to_string(panelID) + " to show");
        return;
    }
    // Must come before the show, because it hides the requested panel's view as well.
    CloseAll();
    if (currentPanelInt == -1 && previousPanelInt == -1) {
        ShowView(panelID, instantAction);
    } else {
        HideView(currentPanelInt);
        if (previousPanelInt != -1) HideView(previousPanelInt);
        ShowView(panelID, instantAction);
        // Going from 0 to 39 leaves previous 0 and current 39. Showing 39 again makes both 39, a
        // case BackPanel has to handle.
        previousPanelInt = currentPanelInt;
    }
    currentPanelInt = panelID;
}

void VLNavigationSystem::ShowPanel(PanelType type, bool instantAction) {
    ShowPanel(static_cast<int>(type), instantAction);
}

void VLNavigationSystem::HidePanel(PanelType type, bool instantAction) {
    const int index = static_cast<int>(type);
    if (!InTable(index)) {
        engine::Log::Error("No panel with id " + std::to_string(index) + " to hide");
        return;
    }
    HideView(index, instantAction);
}

void VLNavigationSystem::CloseAll() {
    auto& views = platform::Views::Current();
    for (const auto& name : PanelName) {
        if (name != BottomPanelView) views.Hide(Category, name);
    }
}

void VLNavigationSystem::BackPanel() {
    const int c = currentPanelInt;
    const int p = previousPanelInt;
    if (p == -1 && c == -1) {
        HideView(Home);
        currentPanelInt = Home;
        return;
    }
    // Leaves current at home and no previous panel, so a further back takes this same path and
    // ends at home again.
    auto goHome = [&] {
        HideView(c);
        ShowView(Home);
        currentPanelInt = Home;
        previousPanelInt = -1;
    };
    if (p == -1) return goHome();
    // Decided by the panel to go back to, not the one being left. Level-up, image and popup panels
    // are not returned to; back skips them and lands at home.
    switch (static_cast<PanelType>(p)) {
        case PanelType::LevelUpPanel:
        case PanelType::DisplayImagePanel:
        case PanelType::PopupPanel:
            return goHome();
        case PanelType::DressupPanel:
            // Home is shown, yet both remembered panels stay as they were.
            HideView(c);
            ShowView(Home);
            return;
        case PanelType::FeedSinglePostPanel:
            HideView(c);
            // Shown by name because the default table lists the feed list as "FeedPanel", so no
            // index there leads to this name.
            platform::Views::Current().Show(Category, FeedListView);
            currentPanelInt = p;
            previousPanelInt = -1;
            return;
        default:
            break;
    }
    // The same panel was shown twice in a row, so there is no other panel to return to. The check
    // follows the switch, so the special panels above keep their own rules even then.
    if (p == c) return goHome();
    auto& views = platform::Views::Current();
    // A bar on its way out (a form hid it a moment ago) is gone as soon as its hide ends: it is shown again too,
    // or the panel gone back to would have no bar.
    const platform::View* bar = views.Find(Category, BottomPanelView);
    if (!bar || !bar->IsVisible() || bar->IsHiding()) views.Show(Category, BottomPanelView);
    HideView(c);
    ShowView(p);
    currentPanelInt = p;
    // Makes back a single step: from current 39 and previous 0 it gives current 0 and previous -1,
    // and the next back goes home.
    previousPanelInt = -1;
}

}  // namespace vellora
