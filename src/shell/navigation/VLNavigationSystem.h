#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace vellora {

// Switches the full-screen panels of the main menu. Every panel is a view of `Category` named by `PanelName`
// at its PanelType value; navigation only shows and hides those views. It remembers the panel shown last and
// the one before it, and BackPanel decides from those two where "back" leads.
class VLNavigationSystem : public engine::Component {
public:
    enum class PanelType : std::int32_t {
        ProfilePanel = 0,  // the home panel
        WardrobePanel = 1,
        StatsPanel = 2,
        ShopPanel = 3,
        SettingsPanel = 4,
        EditProfilePanel = 5,
        ChangeAvatarPanel = 6,
        LevelUpPanel = 7,
        DisplayImagePanel = 8,
        CreditsPanel = 9,
        PopupPanel = 10,
        TopPanel = 11,
        BottomPanel = 12,
        LevelInfo = 13,
        UploadDetails = 14,
        ChoicePanel = 15,
        BestShotPanel = 16,
        LeaderboardPanel = 17,
        AchievementsPanel = 18,
        DressupPanel = 19,
        TopicSelectionPanel = 20,
        TravelGamePanel = 21,
        TransitionAnimationsPanel = 22,
        FoodMealSelectionPanel = 23,
        UserFeedPanel = 24,
        SearchFriendPanel = 25,
        FriendsProfilePanel = 26,
        GameStatsPanel = 27,
        UploadPanel = 28,
        UploadImagePanel = 29,
        FeedSinglePostPanel = 30,
        UploadedImagePanel = 31,
        TopicPanel = 32,
        TemplateSelectionPanel = 33,
        SelectCountryPanel = 34,
        FoodGamePanel = 35,
        NotificationPanel = 36,
        FriendsListPanel = 37,
        PostCommentsPanel = 38,
        FeedbackPanel = 39,
        BugReportPanel = 40,
        FeaturePanel = 41,
    };
    static constexpr int PanelCount = 42;

    // The view names of the main-menu scene, one per PanelType. Each is the type's own name except two, which
    // carry the names the bottom bar compares when it follows the shown view: the home panel is the view
    // "HomeScreenPanel" and the feed list the view "FeedPanel". The main-menu scene registers those two views
    // under "ProfilePanel" and "UserFeedPanel" as well: the reward screen hides the home panel by the first
    // name, and going back from a single post shows the feed list by the second.
    static const std::vector<std::string>& DefaultPanelNames();

    // The view category of every panel.
    std::string Category = "MainMenu";
    // The view name of each panel, indexed by PanelType value.
    std::vector<std::string> PanelName = DefaultPanelNames();
    // Names of popup templates that other screens take from here (the upload boards read entries 0 to 2).
    std::vector<std::string> popUpName;
    // The panel shown last through navigation, and the one before it; -1 for none.
    int currentPanelInt = -1;
    int previousPanelInt = -1;

    // The component of the main-menu scene; null while there is none.
    static VLNavigationSystem* Instance();

    // Shows the panel and hides every other panel (but never the bottom bar unless it is the current or the
    // previous panel), then remembers it. An id that names no entry of PanelName is logged and changes nothing.
    void ShowPanel(int panelID, bool instantAction);
    void ShowPanel(PanelType type, bool instantAction = false);
    // Hides the panel's view; the remembered panels stay.
    void HidePanel(PanelType type, bool instantAction = false);
    // Hides every panel view except "BottomPanel", animated.
    void CloseAll();
    // Goes back from the current panel by the rules of the two remembered panels.
    void BackPanel();

protected:
    void Awake() override;

private:
    // Show or hide PanelName[index] of Category, animated unless `instant`; an index outside the table does
    // nothing.
    void ShowView(int index, bool instant = false);
    void HideView(int index, bool instant = false);
    bool InTable(int index) const { return index >= 0 && static_cast<std::size_t>(index) < PanelName.size(); }

    static inline engine::Ref<VLNavigationSystem> instance_;
};

}  // namespace vellora
