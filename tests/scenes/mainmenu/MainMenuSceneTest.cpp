/*
 * Loads the complete main menu for each test, drives it mostly by taps on node paths, and reads
 * the outcome where the taps should arrive: in the shown views, the settings store, the mixer, the
 * player record and the recorded analytics calls. Panels are reached through the navigation
 * system, while popups, the toast and the dialogs are raised through their managers or the view
 * registry. Views move over several frames, so a test must let time pass between an action and its
 * check, unless the moment in between is what it examines. The last tests measure layout and
 * search for screens the player can't leave.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameTest.h"
#include "account/privacy/PrivacyManager.h"
#include "core/loading/LoadHelper.h"
#include "core/loading/ts_SceneLoader.h"
#include "core/rings/StackableItemsSystem.h"
#include "core/save/PlayerRecord.h"
#include "core/services/NetworkConnectivityChecker.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/analytics/LocalEngineAnalytics.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/LocalHaptics.h"
#include "platform/mobile/Browser.h"
#include "platform/mobile/MobileServicesRuntime.h"
#include "platform/mobile/RatingDialog.h"
#include "platform/notifications/CategoryNotificationScheduler.h"
#include "platform/notifications/ChannelNotificationScheduler.h"
#include "platform/notifications/LocalChannelNotificationScheduler.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/publish/PostManager.h"
#include "posting/queue/PostQueueManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MenuServicesBuilder.h"
#include "scenes/common/Theme.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "scenes/mainmenu/PanelViewsBuilder.h"
#include "shell/analytics/QAnalyticsConstants.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/notifications/LocalNotificationSystem.h"
#include "shell/notifications/LocalNotificationsSystem.h"
#include "shell/popups/DisplayDialogManager.h"
#include "shell/popups/InGameNotificationManager.h"
#include "shell/popups/MessagePopupManager.h"
#include "shell/settings/VLSwitchController.h"
#include "shell/tutorial/TutorialController.h"
#include "wardrobe/stories/VLStoryManager.h"

namespace vellora {
namespace {

using PanelType = VLNavigationSystem::PanelType;

constexpr const char* Menu = "MainMenu";
// The prefixes end with a slash so that a child's path can be appended directly. Volumes and
// Switches are built from Settings when the program starts, so Settings has to stay above them:
// strings in one source file are initialised from top to bottom.
const std::string Settings = "MainMenu/SettingsPanel/";
const std::string Volumes = Settings + "Content/Volumes/";
const std::string Switches = Settings + "Content/Switches/";
// The home panel's social bar.
const std::string Corner = "MainMenu/HomeScreenPanel/SocialTopBar/";
// The bottom bar's tabs.
constexpr const char* Tabs[] = {"FeedButton", "HomeButton", "UploadButton", "StatsButton", "ShopButton",
                                "SettingsButton"};

// The main-menu scene on a device of its own, as `--scene MainMenu` starts it.
class MainMenuSceneTest : public testsupport::GameTest {
protected:
    // A new fixture is built for each test, so every test body begins with a freshly loaded menu.
    // The frame after the load lets the scene run once before anything is looked up or tapped.
    MainMenuSceneTest() {
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
    }


    // A tap as a finger gives it: only where a control takes it, then the press and the release.
    void Tap(const std::string& path) { GameTest::Tap(path, 2.0 / 60.0); }
    // A tap, then time for the views and switches to finish moving.
    void TapAndSettle(const std::string& path) {
        // Tap returns after only 2/60 s, with views still moving. The extra 0.6 s is what the
        // tests allow for a show or hide to finish; tests that examine the time in between call
        // Tap or TapNode and count frames themselves.
        Tap(path);
        Seconds(0.6);
    }

    // Whether the player has a way on from what the screen shows: a tab of the bottom bar, the back button of a
    // shown page, or a button of a popup or dialog, that a tap reaches.
    bool HasWayOn() {
        // A guided tutorial's task takes the next tap itself.
        if (const auto* tutorial = TutorialController::Instance(); tutorial && tutorial->IsTutorialPlaying()) return true;
        // The three ways on are tried from cheapest to widest, and the first one a tap reaches
        // ends the search. Being visible isn't enough: a tab covered by something else, or already
        // hiding, doesn't count.
        for (const char* tab : Tabs) {
            if (engine::Input::TakesTap(At(std::string(Menu) + "/BottomPanel/" + tab))) return true;
        }
        for (const auto& name : Navigation().PanelName) {
            // Find may give null here, because not every panel has a page header of its own at
            // this path. The statistics tabs, for example, lie deeper, below
            // GameStatsPanel/Content/Body.
            engine::Node* back = engine->Scenes().Find(std::string(Menu) + "/" + name + "/Header/BackButton");
            if (back && engine::Input::TakesTap(*back)) return true;
        }
        std::vector<engine::Node*> controls;
        Tappable(At(MainMenuSceneBuilder::PopupsName), controls);
        return !controls.empty();
    }
    // The controls below `node` (buttons, switches, sliders) that a tap reaches now.
    static void Tappable(engine::Node& node, std::vector<engine::Node*>& found) {
        // A node counts once even if it carries several of these components. Nodes are added
        // parent first, then children in order, and the list is never cleared, so a caller can
        // gather several trees into one list and gets the same order for the same screen.
        const bool control = node.GetComponent<engine::Button>() || node.GetComponent<engine::Toggle>() ||
                             node.GetComponent<engine::Slider>();
        if (control && engine::Input::TakesTap(node)) found.push_back(&node);
        for (auto& child : node.Children()) Tappable(*child, found);
    }
    // The world rect of `inner` lies inside that of `outer`.
    static bool Inside(const engine::Node& inner, const engine::Node& outer) {
        const engine::Rect a = inner.WorldRect();
        const engine::Rect b = outer.WorldRect();
        // The 0.01 margin absorbs rounding in the layout, so a rect that touches the outer edge
        // still counts as inside: an edge at 100.005 passes against a limit of 100, one at 100.02
        // doesn't.
        return a.x >= b.x - 0.01f && a.y >= b.y - 0.01f && a.x + a.width <= b.x + b.width + 0.01f &&
               a.y + a.height <= b.y + b.height + 0.01f;
    }

    platform::Views& Views() { return platform::Views::Current(); }
    bool Visible(const std::string& name) { return Views().IsVisible(Menu, name); }
    VLNavigationSystem& Navigation() { return *VLNavigationSystem::Instance(); }

    // The wire names the engine's analytics received, oldest first.
    std::vector<std::string> SentEvents() {
        auto analytics = std::dynamic_pointer_cast<platform::LocalEngineAnalytics>(
            scope.Services().Device().Analytics().engineAnalytics);
        std::vector<std::string> names;
        // A call without a name is kept as an empty string instead of being skipped, so an
        // unexpected call still makes the list differ from the one a test expects.
        for (const auto& call : analytics->Calls()) names.push_back(call.arguments.value("name", ""));
        return names;
    }
    static std::string Wire(ANALYTICS_EVENTS event) {
        // Expected events are written as enum values and turned into names here, so the tests keep
        // holding if a wire name changes in the table.
        return QAnalyticsConstants::GetEventName(static_cast<int>(event));
    }
};

TEST_F(MainMenuSceneTest, EveryEntryOfThePanelTableIsAViewOfItsOwnAndOnlyHomeTheBoardsAndTheBarsStartShown) {
    const auto& names = VLNavigationSystem::DefaultPanelNames();
    ASSERT_EQ(names.size(), std::size_t{VLNavigationSystem::PanelCount});
    EXPECT_EQ(Navigation().PanelName, names);
    EXPECT_EQ(Navigation().Category, Menu);

    // Collects the node behind each name. Two names that led to the same view would leave the set
    // smaller than the table, which the size check after the loop catches.
    std::set<const engine::Node*> nodes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        platform::View* view = Views().Find(Menu, names[i]);
        ASSERT_NE(view, nullptr);
        // The statistics screen's tabs are views inside its body.
        const bool tab = i == static_cast<std::size_t>(PanelType::LeaderboardPanel) ||
                         i == static_cast<std::size_t>(PanelType::AchievementsPanel) ||
                         i == static_cast<std::size_t>(PanelType::BestShotPanel);
        // The full path is compared, so a view with the right name under the wrong parent fails
        // too: an ordinary panel sits directly under MainMenu, a statistics tab under
        // MainMenu/GameStatsPanel/Content/Body.
        EXPECT_EQ(view->GetNode().Path(),
                  std::string(Menu) + (tab ? "/GameStatsPanel/Content/Body/" : "/") + names[i]);
        nodes.insert(&view->GetNode());
        // The top bar shows only for a moment when the player's numbers change; the profile's start shows the
        // upload boards.
        const bool shownAtStart = i == static_cast<std::size_t>(PanelType::ProfilePanel) ||
                                  i == static_cast<std::size_t>(PanelType::BottomPanel) ||
                                  i == static_cast<std::size_t>(PanelType::UploadPanel);
        // Comparing with a flag checks both directions in one line: the three listed panels must
        // be shown and each other panel must be hidden.
        EXPECT_EQ(view->IsVisible(), shownAtStart);
    }
    EXPECT_EQ(nodes.size(), names.size()) << "42 views, one per panel, the two bars among them";
    EXPECT_EQ(names[static_cast<int>(PanelType::TopPanel)], "TopPanel");
    EXPECT_EQ(names[static_cast<int>(PanelType::BottomPanel)], "BottomPanel");

    // Reached under second names too: the reward screen hides the home panel as "ProfilePanel", and back from a
    // single post shows the feed list as "UserFeedPanel".
    EXPECT_EQ(Views().Find(Menu, "ProfilePanel"), Views().Find(Menu, names[0]));
    EXPECT_EQ(Views().Find(Menu, "UserFeedPanel"), Views().Find(Menu, names[24]));
    // The toast sits where its manager shows it.
    EXPECT_NE(Views().Find(MessagePopupManager::ViewCategory, MessagePopupManager::ViewName), nullptr);
}

TEST_F(MainMenuSceneTest, PanelsNotYetBuiltShowTheirTitleInWords) {
    const struct {
        const char* view;
        const char* title;
    } cases[] = {
        {"LevelInfo", "Level Info"}, {"UploadDetails", "Upload Details"}, {"CreditsPanel", "Credits"},
    };
    for (const auto& c : cases) {
        // The title is worked out from the view's name: words are split at capitals and a closing
        // "Panel" is dropped, so "LevelInfo" gives "Level Info" and "CreditsPanel" gives
        // "Credits". The next line checks that the header really shows that text.
        EXPECT_EQ(PanelViewsBuilder::Title(c.view), c.title);
        EXPECT_EQ(TextAt(std::string(Menu) + "/" + c.view + "/Header/Title"), c.title);
        EXPECT_NE(engine->Scenes().Find(std::string(Menu) + "/" + c.view + "/Content/EmptyState/Message"), nullptr);
    }
    EXPECT_EQ(PanelViewsBuilder::Title("Panel"), "Panel") << "a name that is only the suffix keeps it";
    EXPECT_EQ(TextAt(Settings + "Header/Title"), "Settings");
}

TEST_F(MainMenuSceneTest, BarButtonsOpenTheirPanelsThroughTheNavigation) {
    const struct {
        const char* button;
        PanelType panel;
    } cases[] = {
        {"MainMenu/BottomPanel/FeedButton", PanelType::UserFeedPanel},
        {"MainMenu/BottomPanel/HomeButton", PanelType::ProfilePanel},
        {"MainMenu/BottomPanel/StatsButton", PanelType::GameStatsPanel},
        {"MainMenu/BottomPanel/ShopButton", PanelType::ShopPanel},
        {"MainMenu/BottomPanel/SettingsButton", PanelType::SettingsPanel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TapAndSettle(c.button);
        EXPECT_EQ(Navigation().currentPanelInt, static_cast<int>(c.panel));
        const auto& names = Navigation().PanelName;
        // Goes over the whole table, not just the target, so a panel left open by the previous tap
        // fails the test. The cases run one after another in the same scene, which makes each one
        // also a test of leaving the panel before it.
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The statistics screen opens on its leaderboard tab.
            const bool shown = i == static_cast<std::size_t>(c.panel) ||
                               i == static_cast<std::size_t>(PanelType::BottomPanel) ||
                               (c.panel == PanelType::GameStatsPanel &&
                                i == static_cast<std::size_t>(PanelType::LeaderboardPanel));
            EXPECT_EQ(Visible(names[i]), shown) << names[i];
        }
    }
    auto& haptics = dynamic_cast<platform::LocalHaptics&>(platform::Haptics::Current());
    // Five tab taps have been made by now, so an empty record shows that the setting is respected,
    // not that nothing happened.
    EXPECT_TRUE(haptics.Records().empty()) << "vibration is off until the player switches it on";
    // The setting is written straight to the store with no reload, so the very next tap has to
    // read it. That tap must leave exactly one record.
    platform::Settings::Current().SetInt("VibrationStatus", 1);
    TapAndSettle("MainMenu/BottomPanel/ShopButton");
    ASSERT_EQ(haptics.Records().size(), 1u);
    EXPECT_EQ(haptics.Records()[0].type, platform::HapticType::Selection);
}

TEST_F(MainMenuSceneTest, FormsOpenedFromTheSettingsGoBackToThemWithTheBottomBar) {
    TapAndSettle("MainMenu/BottomPanel/SettingsButton");
    TapAndSettle(Settings + "Content/Actions/Row1/BugReportButton");
    EXPECT_TRUE(Visible("BugReportPanel"));
    EXPECT_FALSE(Visible("BottomPanel")) << "the forms hide the bottom bar";

    // Going back undoes one level at a time: the form returns to the settings and brings the bar
    // back, and a second Back from the settings leads to the home panel.
    TapAndSettle("MainMenu/BugReportPanel/Header/BackButton");
    EXPECT_TRUE(Visible("SettingsPanel"));
    EXPECT_TRUE(Visible("BottomPanel"));
    TapAndSettle(Settings + "Header/BackButton");
    EXPECT_TRUE(Visible("HomeScreenPanel"));
}

TEST_F(MainMenuSceneTest, EveryPopupTemplateHasItsSlotsInOrderOnItsCard) {
    // The upload boards' popup names are taken from the navigation system instead of being written
    // out, so the table below covers whichever three templates it is set up with. The size is
    // asserted first because the table indexes entries 0 to 2.
    const auto& upload = Navigation().popUpName;
    ASSERT_EQ(upload.size(), 3u);
    const struct {
        std::string name;
        std::size_t labels, images, buttons;
    } cases[] = {
        {"WarningMessagePopUp", 2, 0, 2},
        {"ComingSoonPopUp", 0, 0, 1},
        {"BetaTestPopUp", 0, 0, 1},
        {"SarcasmModePopUp", 0, 0, 3},
        {"StoryPopUp", 3, 0, 1},
        {"InfoPopUp", 1, 0, 1},
        {"ForceUpdatePopUp", 0, 0, 1},
        {"FeedbackPopup", 0, 10, 5},
        {"FeedbackFeatureReqBugPopUp", 0, 0, 4},
        {"QueueUploadInProgressPopUp", 2, 1, 2},
        {"DeveloperMessagePopUp", 0, 0, 2},
        {upload[0], 2, 1, 2},
        {upload[1], 2, 0, 2},
        {upload[2], 3, 0, 2},
        {"LevelUpPopUp", 1, 6, 1},
        {"BuyVelloraMoneyPopUp", 3, 0, 2},
        {"BuyCoinsStorePopUp", 1, 0, 7},
        {"BuyTravelGamePopUp", 1, 0, 2},
        {"IAPPopUp", 2, 0, 1},
        {"InvoicePopUp", 10, 5, 2},
        {"WardrobeItemNotAvailablePopUp", 1, 1, 1},
        {"InviteFriendsPopUp", 0, 0, 2},
        {"NotificationPopup", 2, 1, 2},
    };
    std::set<std::string> distinct(upload.begin(), upload.end());
    EXPECT_EQ(distinct.size(), 3u) << "the upload boards' three popups are three templates";

    // Each template is shown, measured, hidden and given half a second to go before the next one
    // comes, so the tap checks run with one card on screen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<platform::Popup> popup = Views().GetPopup(c.name);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->LabelCount(), c.labels);
        EXPECT_EQ(popup->ImageCount(), c.images);
        EXPECT_EQ(popup->ButtonCount(), c.buttons);

        popup->Show();
        Seconds(0.5);
        engine::Node* card = popup->GetNode().Find("Card");
        ASSERT_NE(card, nullptr);
        // The card is measured only after the popup has had time to appear and lay itself out. The
        // lambda then holds each node against this one rect, with the same 0.01 margin for
        // rounding as Inside.
        const engine::Rect bounds = card->WorldRect();
        auto inside = [&bounds](const engine::Node& node) {
            const engine::Rect r = node.WorldRect();
            return r.x >= bounds.x - 0.01f && r.y >= bounds.y - 0.01f &&
                   r.x + r.width <= bounds.x + bounds.width + 0.01f &&
                   r.y + r.height <= bounds.y + bounds.height + 0.01f;
        };
        // The slots are fetched by index because code that fills a popup addresses them that way.
        // Each button must both lie on the card and be reachable by a tap, since one covered by
        // another node would pass the first check alone.
        for (std::size_t i = 0; i < c.buttons; ++i) {
            engine::Button* button = popup->Button(i);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(inside(button->GetNode())) << "button " << i;
            EXPECT_TRUE(engine::Input::TakesTap(button->GetNode())) << "button " << i;
        }
        // Nothing of the card spills over its edge.
        for (const auto& child : card->Children()) EXPECT_TRUE(inside(*child)) << child->Name();
        popup->Hide();
        Seconds(0.5);
    }
}

TEST_F(MainMenuSceneTest, AWarningPopupShowsItsButtonTextOnTheActionButton) {
    bool acted = false;
    // The last argument says whether the close button is wanted. With false the action button is
    // the only one left on the card, so its text and callback have to be right for the player to
    // get past the warning.
    InGameNotificationManager::Instance().ShowPopUp("You Don't have any free upload slot!", "Try Later",
                                                    [&acted] { acted = true; }, false);
    Seconds(0.5);
    platform::Popup* popup = InGameNotificationManager::Instance().m_Popup.Get();
    ASSERT_NE(popup, nullptr);
    // The path is taken from the popup's own node, so the lookups reach the instance that was just
    // shown, whatever name and place it was given.
    const std::string card = popup->GetNode().Path() + "/Card/";
    EXPECT_EQ(TextAt(card + "Body/Content/Label0"), "You Don't have any free upload slot!");
    EXPECT_EQ(TextAt(card + "Buttons/Row0/Button0/Label"), "Try Later");
    EXPECT_FALSE(At(card + "Button1").ActiveSelf()) << "the close button is hidden when not wanted";
    TapAndSettle(card + "Buttons/Row0/Button0");
    EXPECT_TRUE(acted);
}

TEST_F(MainMenuSceneTest, TheFeedbackPopupDimsEveryFaceButTheChosenOne) {
    engine::Ref<platform::Popup> popup = Views().GetPopup("FeedbackPopup");
    ASSERT_TRUE(popup);
    popup->Show();
    Seconds(0.5);
    const std::string card = popup->GetNode().Path() + "/Card/";
    for (int face = 0; face < 5; ++face) {
        engine::Node& dim = At(card + "Pictures/Picture" + std::to_string(face) + "/Dim");
        EXPECT_FALSE(dim.ActiveSelf()) << "every face starts undimmed";
        // Image slots 5 to 9 are the dim overlays of faces 0 to 4. With face 2 chosen, slot 7 is
        // switched off and slots 5, 6, 8 and 9 are switched on.
        popup->SetImageActive(5 + face, face != 2);
    }
    EXPECT_TRUE(At(card + "Pictures/Picture0/Dim").ActiveInHierarchy());
    EXPECT_FALSE(At(card + "Pictures/Picture2/Dim").ActiveInHierarchy());
}

TEST_F(MainMenuSceneTest, SettingsControlsReachTheComponentsThatKeepThem) {
    // The checks read the store, the mixer, the audio manager and the player record directly, so
    // they show that a control reached the component that keeps the value and didn't merely change
    // its own look.
    platform::SettingsStore& store = platform::Settings::Current();
    TapAndSettle("MainMenu/BottomPanel/SettingsButton");
    ASSERT_TRUE(Visible("SettingsPanel"));
    EXPECT_EQ(At(Volumes + "MusicVolume/Controls/Slider").GetComponent<engine::Slider>()->Value(), 0.0f);
    EXPECT_FALSE(At(Switches + "Vibration/Switch").GetComponent<engine::Toggle>()->IsOn());

    // A tap in the middle of a track is half-way between silence (-80 dB) and full volume.
    Tap(Volumes + "MusicVolume/Controls/Slider");
    Tap(Volumes + "SFXVolume/Controls/Slider");
    // Half-way along the track is (-80 + 0) / 2 = -40 dB. The default of 1 can't be mistaken for a
    // result: if nothing had been stored, the call would return 1 and the check would fail.
    EXPECT_EQ(store.GetFloat("MusicVolumeLevel", 1.0f), -40.0f);
    EXPECT_EQ(store.GetFloat("SFXVolumeLevel", 1.0f), -40.0f);
    EXPECT_EQ(platform::AudioMixer::Current().GetFloat("MusicVolume"), -40.0f);
    EXPECT_EQ(platform::AudioMixer::Current().GetFloat("SFXVolume"), -40.0f);

    Tap(Switches + "Vibration/Switch");
    EXPECT_EQ(store.GetInt("VibrationStatus", 0), 1);

    TapAndSettle(Switches + "Music/Switch");
    // The default is again the opposite of the expected value, so only a stored 0 passes. The
    // playlist must then be paused as well, because the stored switch alone wouldn't silence
    // anything.
    EXPECT_EQ(store.GetInt("MusicToggle", 1), 0);
    EXPECT_EQ(platform::AudioManager::Current().PlaylistOf("PlaylistController")->state,
              platform::AudioManager::PlaylistState::Paused);
    TapAndSettle(Switches + "SoundEffects/Switch");
    EXPECT_EQ(store.GetInt("SFXToggle", 1), 0);
    EXPECT_TRUE(platform::AudioManager::Current().IsBusMuted("SFX"));

    TapAndSettle(Switches + "Notifications/Switch");
    EXPECT_FALSE(PlayerRecord::Current().Data().showNotifications);
    EXPECT_TRUE(PlayerRecord::Current().Changed()) << "the flag goes out with the next save";
    // The knob's place is checked after the settling time, since the switch moves it to the off
    // position over several frames.
    EXPECT_EQ(At(Switches + "Notifications/Switch/Knob").Rect().anchoredPosition.x, VLSwitchController::offPosition);

    // The complete list is compared, so order and number count too: four switches give four
    // events, and opening the settings or setting the two volumes reports nothing.
    EXPECT_EQ(SentEvents(), (std::vector{Wire(ANALYTICS_EVENTS::VIBRATE_TOGGLE), Wire(ANALYTICS_EVENTS::MUSIC_TOGGLE),
                                         Wire(ANALYTICS_EVENTS::SFX_TOGGLE),
                                         Wire(ANALYTICS_EVENTS::NOTIFICATION_TOGGLE)}));
}

TEST_F(MainMenuSceneTest, TheRateButtonShowsOurRatingViewAndItsAnswerIsReported) {
    TapAndSettle("MainMenu/BottomPanel/SettingsButton");
    TapAndSettle(Settings + "Content/Actions/Row0/RateButton");
    // The rating view is built under the popups' root and not under the settings panel, so its
    // path starts there.
    const std::string view = std::string(MainMenuSceneBuilder::PopupsName) + "/RatingDialog/Card/";
    ASSERT_TRUE(At(view + "Title").ActiveInHierarchy());
    EXPECT_EQ(TextAt(view + "Title"), "Rate Us");
    EXPECT_EQ(TextAt(view + "RateButton/Label"), "Rate");
    EXPECT_EQ(TextAt(view + "FeedbackButton/Label"), "Submit Feedback");
    EXPECT_EQ(TextAt(view + "PostponeButton/Label"), "Maybe later");
    EXPECT_EQ(TextAt(view + "RefuseButton/Label"), "Skip Rating");

    TapAndSettle(view + "PostponeButton");
    EXPECT_FALSE(At(view + "Title").ActiveInHierarchy());
    // Exactly two events are expected, one for opening the view and one for the answer. An answer
    // reported twice, or a hide that counted as a refusal, would lengthen the list.
    EXPECT_EQ(SentEvents(), (std::vector{Wire(ANALYTICS_EVENTS::RATE_BUTTON_CLICKED),
                                         Wire(ANALYTICS_EVENTS::RATING_POSTPONE)}));
}

TEST_F(MainMenuSceneTest, TheToastAndTheDialogAppearWhereTheirManagersPutThem) {
    TapAndSettle("MainMenu/BottomPanel/HomeButton");  // its header lies under the toast
    auto* toast = engine->FindObjectOfType<MessagePopupManager>(true);
    ASSERT_NE(toast, nullptr);
    // The toast is asked to stay for 3 seconds. The checks run half a second in, when it has
    // arrived, and the wait further down brings the total to 3.5 seconds, past its time.
    toast->ShowPopup(MessagePopupType::Error, "Error!", "Something went wrong while signing up!", 3.0f);
    Seconds(0.5);
    const std::string banner = std::string(MainMenuSceneBuilder::ToastName) + "/MessagePopup Panel/";
    EXPECT_EQ(TextAt(banner + "Texts/Header"), "Error!");
    EXPECT_EQ(TextAt(banner + "Texts/Body/Content/Text"), "Something went wrong while signing up!");
    EXPECT_TRUE(At(banner + "Texts/Header").ActiveInHierarchy());
    EXPECT_EQ(At(banner + "Icon").GetComponent<engine::Image>()->Sprite(), "ErrorSprite");
    EXPECT_EQ(At(std::string(MainMenuSceneBuilder::ToastName) + "/MessagePopup Panel")
                  .GetComponent<engine::Image>()
                  ->SlotColors()
                  .at(MessagePopupManager::StripeSlot),
              toast->_errorColor)
        << "the card's stripe takes the kind's colour";
    for (const char* below : {"NotificationsButton", "FriendsButton"}) {
        EXPECT_TRUE(engine::Input::TakesTap(At(Corner + below))) << "a toast takes no taps: " << below;
    }
    Seconds(3.0);
    EXPECT_FALSE(At(banner + "Texts/Header").ActiveInHierarchy());

    auto* dialogs = engine->FindObjectOfType<DisplayDialogManager>(true);
    ASSERT_NE(dialogs, nullptr);
    bool closed = false;
    // Create only makes the routine; the dialog appears as the routine is run. Two frames pass
    // before _dialogGO is read, because the node doesn't exist until the routine has got that far.
    dialogs->StartRoutine(dialogs->Create("You got a verified comment", [&closed] { closed = true; }));
    Frames(2);
    engine::Node* dialog = dialogs->_dialogGO.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Parent()->Name(), "DialogHolder");
    EXPECT_TRUE(dialog->ActiveInHierarchy());
    EXPECT_EQ(TextAt(dialog->Path() + "/Card/Text"), "You got a verified comment");
    // The callback is tied to the dialog's button, so the tap has to be made while the dialog is
    // still up. The flag is a local captured by reference and must outlive the routine that sets
    // it.
    Tap(dialog->Path() + "/Card/Button");
    EXPECT_TRUE(closed);
}

TEST_F(MainMenuSceneTest, ServicesForTheWholeRunArePlacedOnceAcrossLoads) {
    // This is the second load, after the one in the constructor. A service that every load placed
    // again would now be found twice.
    engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
    Frames(1);
    EXPECT_EQ(engine->FindObjectsOfType<LocalNotificationSystem>(true).size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<QAnalyticsController>(true).size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<InGameNotificationManager>(true).size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<PostQueueManager>(true).size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<PostManager>(true).size(), 1u) << "the old scene's went with it";
    EXPECT_NE(LocalNotificationSystem::Instance(), nullptr);
    EXPECT_NE(QAnalyticsController::Instance(), nullptr);
    auto& channels = dynamic_cast<platform::LocalChannelNotificationScheduler&>(
        platform::ChannelNotificationScheduler::Current());
    EXPECT_EQ(channels.Channels().count(LocalNotificationSystem::ChannelId), 1u);
    // The new scene's views replaced the old ones.
    ASSERT_NE(Views().Find(Menu, "SettingsPanel"), nullptr);
    // Finding a view by name isn't enough after a reload, because a leftover entry would be found
    // too. Its node has to belong to the scene that is active now.
    EXPECT_EQ(Views().Find(Menu, "SettingsPanel")->GetNode().GetScene(), engine->Scenes().ActiveScene());
}

TEST_F(MainMenuSceneTest, TheUploadBoardsRingsRunOnTheServicesAndRemindThroughThem) {
    engine::Node& services = At(MenuServicesBuilder::ServicesName);
    auto* reminders = services.GetComponent<LocalNotificationsSystem>();
    ASSERT_NE(reminders, nullptr);
    // Each ring has its own node below the services, named by its uniquePrefNamingString. The
    // names must therefore differ between rings, or two of them would lead to the same node here.
    for (const auto& ring : GameDataAssets::Rings().All()) {
        SCOPED_TRACE(ring->uniquePrefNamingString);
        auto* system = At(services.Path() + "/" + ring->uniquePrefNamingString).GetComponent<StackableItemsSystem>();
        ASSERT_NE(system, nullptr);
        // The system must hold the very ring object from the game data, and its reminders must go
        // to the one component on the services node. A copy of either would let the two drift
        // apart.
        EXPECT_EQ(system->itemsData, ring);
        EXPECT_EQ(system->scheduleNotification.Get(), reminders);
        EXPECT_EQ(system->ItemList.size(), static_cast<std::size_t>(ring->maxCapacity)) << "the ring started";
    }
    EXPECT_EQ(PostManager::Instance(), services.GetComponent<PostManager>()) << "collected posts are published";
    // The compose panel captions a dress-up post from the story the services keep and the data's captions.
    auto* compose = Views().Find(Menu, "UploadImagePanel")->GetNode().GetComponent<UploadImagePanelManager>();
    ASSERT_NE(compose, nullptr);
    // The compose panel lives among the views while the story manager lives on the services, so
    // this link is made across the two when the scene is built. Comparing addresses shows that it
    // is the same object and not a second one.
    EXPECT_EQ(compose->StoryManager.Get(), services.GetComponent<VLStoryManager>());
    EXPECT_EQ(compose->dressDescriptions.Get(), &GameDataAssets::DressCaptions());
    ASSERT_NE(TutorialController::Instance(), nullptr) << "the menu's tutorials have their controller";
    EXPECT_EQ(TutorialController::Instance()->GetNode().GetScene(), engine->Scenes().ActiveScene());
}

TEST_F(MainMenuSceneTest, TheLoadingScreenRevealsTheMenuAndEndsTheLoad) {
    // The flag is raised by hand before the load, as if the menu were being entered through the
    // loading screen. The screen then has two seconds to clear it and get out of the way.
    LoadHelper::IsLoading = true;
    engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
    Seconds(2.0);
    EXPECT_FALSE(LoadHelper::IsLoading);
    auto* loader = At("LoadingScreen").GetComponent<ts_SceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->Manager, GameDataAssets::SceneLoaders());
    // A tap is tested instead of visibility, because a loading screen that had faded out but still
    // caught input would look finished and yet block the menu.
    EXPECT_TRUE(engine::Input::TakesTap(At(std::string(Menu) + "/BottomPanel/HomeButton")))
        << "nothing of the loading screen is left over the menu";
}

TEST_F(MainMenuSceneTest, TheConsentDialogShowsOverTheMenuAndItsAnswerRunsTheFollowUp) {
    bool answered = false;
    PrivacyManager::Instance().ShowConsentDialog(false, [&answered] { answered = true; });
    Frames(3);
    const std::string buttons = std::string(MainMenuSceneBuilder::PopupsName) + "/ConsentDialog/Card/Buttons";
    ASSERT_TRUE(At(buttons).ActiveInHierarchy());
    // The empty check has to come first and has to stop the test, since front() on an empty list
    // is undefined.
    ASSERT_FALSE(At(buttons).Children().empty());
    Tap(At(buttons).Children().front()->Path());
    Frames(2);
    EXPECT_TRUE(answered);
    // The answer must be stored as well as passed on. The key is only checked for presence,
    // because the test taps whichever button comes first and doesn't say which answer that is.
    EXPECT_TRUE(platform::Settings::Current().HasKey("EM_AppConsent"));
}

TEST_F(MainMenuSceneTest, TheConnectivityCheckProbesOnlyTheConfiguredAddresses) {
    const auto probed = [this] {
        // The component is looked up on each call and not kept, because every load below builds
        // the services anew and a pointer from the scene before would no longer be valid.
        return At(MenuServicesBuilder::ServicesName).GetComponent<NetworkConnectivityChecker>()->urlsToCheck;
    };
    EXPECT_TRUE(probed().empty()) << "none by default: an offline game loses no connection";
    struct Case {
        const char* configured;
        std::vector<std::string> urls;
    };
    // The setting is split at commas, blanks and tabs around an entry are trimmed, and empty
    // entries are dropped. The last case splits into four parts, of which the third is empty, so
    // three addresses remain in their order.
    for (const Case& c : {Case{"", {}}, Case{"https://a.example", {"https://a.example"}},
                          Case{" https://a.example,https://b.example ,, http://c.example\t",
                               {"https://a.example", "https://b.example", "http://c.example"}}}) {
        SCOPED_TRACE(c.configured);
        // The setting is changed before the load, because the list is handed to the checker while
        // the scene is being built.
        scope.Configure({{MenuServicesBuilder::ConnectivityUrlsKey, c.configured}});
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
        EXPECT_EQ(probed(), c.urls);
    }
}

TEST_F(MainMenuSceneTest, NotificationsAndFriendsStayInReachWhateverTheTopBarDoes) {
    ASSERT_NE(Views().Find(Menu, "TopPanel"), nullptr) << "the top bar keeps its view";
    EXPECT_FALSE(Visible("TopPanel"));
    const struct {
        const char* button;
        PanelType panel;
    } cases[] = {
        {"NotificationsButton", PanelType::NotificationPanel},
        {"FriendsButton", PanelType::FriendsListPanel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Wherever the player went before, the home panel's corner leads there.
        TapAndSettle("MainMenu/BottomPanel/ShopButton");
        TapAndSettle("MainMenu/BottomPanel/HomeButton");
        TapAndSettle(Corner + c.button);
        const std::string& name = Navigation().PanelName[static_cast<int>(c.panel)];
        EXPECT_EQ(Navigation().currentPanelInt, static_cast<int>(c.panel));
        EXPECT_TRUE(Visible(name));
        // The panel's name from the table also names its page, so the path of its back button is
        // built from it. Back must lead home, where both buttons are.
        TapAndSettle(std::string(Menu) + "/" + name + "/Header/BackButton");
        EXPECT_TRUE(Visible("HomeScreenPanel"));
    }
}

TEST_F(MainMenuSceneTest, TheTabOfThePanelOnScreenIsHighlighted) {
    // Reads the marker's own active flag, so a tab counts as highlighted even at a moment when the
    // bar around it is hidden.
    auto selected = [this](const char* tab) {
        return At(std::string(Menu) + "/BottomPanel/" + tab + "/Selected").ActiveSelf();
    };
    EXPECT_TRUE(selected("UploadButton")) << "the upload boards are on screen at the start";
    TapAndSettle("MainMenu/BottomPanel/ShopButton");
    EXPECT_TRUE(selected("ShopButton"));
    EXPECT_FALSE(selected("UploadButton"));
    TapAndSettle("MainMenu/BottomPanel/HomeButton");
    EXPECT_TRUE(selected("HomeButton"));
    // The notifications panel is opened from the home panel, so the home tab was highlighted just
    // before. The loop makes sure that this mark is cleared and that no other tab takes it.
    TapAndSettle(Corner + std::string("NotificationsButton"));
    for (const char* tab : Tabs) {
        EXPECT_FALSE(selected(tab)) << "no tab leads to the notifications: " << tab;
    }
}

// A view takes no taps once its hide starts: taps during the hide must not act again.
TEST_F(MainMenuSceneTest, TapsDuringAHideDoNotActAgain) {
    int acted = 0;
    InGameNotificationManager::Instance().ShowPopUp("You Don't have any free upload slot!", "Try Later",
                                                    [&acted] { ++acted; }, false);
    Seconds(0.5);
    // The node is fetched once, before the first tap, so all three taps go to the same button even
    // while its popup is on the way out.
    engine::Node& action = At(InGameNotificationManager::Instance().m_Popup->GetNode().Path() +
                              "/Card/Buttons/Row0/Button0");
    for (int tap = 0; tap < 3; ++tap) {
        // TapNode is used because Tap gives a tap only where a control takes it. Here the later
        // taps are meant to arrive at a button that should ignore them; two frames apart, they
        // fall well within the hide.
        engine::Input::TapNode(action);
        Frames(2);
    }
    Seconds(0.5);
    EXPECT_EQ(acted, 1) << "three quick taps on the warning's button";

    // A double tap on Back goes back one level.
    TapAndSettle("MainMenu/BottomPanel/SettingsButton");
    TapAndSettle(Settings + "Content/Actions/Row1/BugReportButton");
    engine::Node& back = At("MainMenu/BugReportPanel/Header/BackButton");
    engine::Input::TapNode(back);
    Frames(3);
    // The second tap comes three frames later, while the form is still hiding. If it acted, it
    // would go one level further, from the settings to the home panel, and the panel number below
    // would be wrong.
    engine::Input::TapNode(back);
    Seconds(0.6);
    EXPECT_EQ(Navigation().currentPanelInt, static_cast<int>(PanelType::SettingsPanel));
    EXPECT_TRUE(Visible("SettingsPanel"));
    EXPECT_TRUE(Visible("BottomPanel"));
}

TEST_F(MainMenuSceneTest, NoSequenceOfTapsLeavesAScreenWithoutAWayOn) {
    // A tab tapped just after a form opened from the settings, while the bottom bar hides.
    for (const char* form : {"Row0/FeedbackButton", "Row1/BugReportButton", "Row1/FeatureRequestButton"}) {
        SCOPED_TRACE(form);
        TapAndSettle("MainMenu/BottomPanel/SettingsButton");
        Tap(Settings + "Content/Actions/" + form);
        // Tap has let only two frames pass since the form was opened, so the bar is still on its
        // way out. Whether this tap acts is left open; the test asks only that the player isn't
        // stuck afterwards.
        engine::Input::TapNode(At("MainMenu/BottomPanel/HomeButton"));
        Seconds(0.6);
        EXPECT_TRUE(HasWayOn());
        // Depending on which tap won, the screen is the form or a tab's panel. At most two steps
        // back must bring the bar into view again; if it is already there, the loop doesn't run at
        // all.
        for (int i = 0; i < 2 && !Visible("BottomPanel"); ++i) {
            const int current = Navigation().currentPanelInt;
            TapAndSettle(std::string(Menu) + "/" + Navigation().PanelName[current] + "/Header/BackButton");
        }
        EXPECT_TRUE(Visible("BottomPanel"));
    }

    // Back on a form tapped just after it opened, while the bottom bar still hides: the settings come back with
    // their bar.
    TapAndSettle("MainMenu/BottomPanel/SettingsButton");
    Tap(Settings + "Content/Actions/Row0/FeedbackButton");
    engine::Input::TapNode(At("MainMenu/FeedbackPanel/Header/BackButton"));
    Seconds(0.6);
    EXPECT_TRUE(Visible("SettingsPanel"));
    EXPECT_TRUE(Visible("BottomPanel"));

    // Taps on whatever takes them, in bursts a few frames apart; after each burst there is a way on.
    std::uint32_t seed = 20240611u;
    auto next = [&seed](std::uint32_t below) {
        // A linear congruential step whose product wraps at 32 bits, which is well defined for
        // unsigned numbers. The lowest eight bits are dropped because they repeat after short
        // cycles. The remainder lies in 0 to below - 1, so below must not be 0.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int burst = 0; burst < 60; ++burst) {
        SCOPED_TRACE("burst " + std::to_string(burst));
        for (int tap = 0; tap < 3; ++tap) {
            // The list is built again before each tap, since the tap before may have opened,
            // hidden or covered controls.
            std::vector<engine::Node*> controls;
            Tappable(At(Menu), controls);
            Tappable(At(MainMenuSceneBuilder::PopupsName), controls);
            // With nothing to tap, the burst ends early. This also keeps next from dividing by
            // zero; whether an empty screen is a dead end is decided after the pause below.
            if (controls.empty()) break;
            engine::Node* chosen = controls[next(static_cast<std::uint32_t>(controls.size()))];
            engine::Input::TapNode(*chosen);
            // Waits 1 to 12 frames, so some taps fall in the middle of a move and others after it.
            Frames(1 + static_cast<int>(next(12)));
        }
        Seconds(0.6);
        // The assert stops at the first dead end, because later bursts would only start from the
        // same stuck screen. The trace names the burst and the message names the panel.
        ASSERT_TRUE(HasWayOn()) << "panel " << Navigation().currentPanelInt;
    }
}

TEST_F(MainMenuSceneTest, APopupGrowsWithItsMessageUpToItsCapThenScrollsAndKeepsItsButtonsInReach) {
    auto& warnings = InGameNotificationManager::Instance();
    // Shows a warning with both buttons and returns its card. The reference is good only while
    // that popup is the current one, which is why just the height of the short card is kept before
    // it is hidden.
    auto show = [&](const std::string& message) -> engine::Node& {
        warnings.ShowPopUp(message, "OK", nullptr, true);
        Seconds(0.5);
        return *warnings.m_Popup->GetNode().Find("Card");
    };
    const float shortCard = show("Saved.").LocalRect().height;
    warnings.HideNotification();
    Seconds(0.5);

    std::string message;
    // Forty numbered lines are far more than the body may show, so the card must stop growing and
    // the scroll area has to take over.
    for (int line = 1; line <= 40; ++line) message += "Line " + std::to_string(line) + " of a long warning.\n";
    engine::Node& card = show(message);
    engine::Node& body = *card.Find("Body");
    engine::Node& content = *body.Find("Content");
    EXPECT_GT(card.LocalRect().height, shortCard);
    // The body has to stand exactly at the theme's cap: less would waste room while text is still
    // hidden, more would break the limit. The content keeps its full height, and the difference is
    // what scrolls.
    EXPECT_EQ(body.LocalRect().height, Theme::Current().popup.maxBodyHeight);
    EXPECT_GT(content.LocalRect().height, body.LocalRect().height) << "the rest of the message scrolls";
    EXPECT_TRUE(Inside(card, At(MainMenuSceneBuilder::PopupsName))) << "the card stays on the screen";
    for (const char* button : {"Buttons/Row0/Button0", "Button1"}) {
        engine::Node& node = *card.Find(button);
        EXPECT_TRUE(Inside(node, card)) << button;
        EXPECT_TRUE(engine::Input::TakesTap(node)) << button;
    }
    // World y grows upward and marks the lower edge of a rect, so the bottom of the body is held
    // against the top of the button row, which is its y plus its height.
    EXPECT_GE(body.WorldRect().y, card.Find("Buttons")->WorldRect().y + card.Find("Buttons")->WorldRect().height)
        << "the message ends above the buttons";

    const float top = content.WorldRect().y;
    // Position 0 is the end of the message and 1 its beginning. Showing the end means pushing the
    // content up, so its world y must grow.
    body.GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0.0f);
    EXPECT_GT(content.WorldRect().y, top) << "scrolled to its end, the message moved up";
}

TEST_F(MainMenuSceneTest, AToastOfFourLinesFitsItsCard) {
    auto* toast = engine->FindObjectOfType<MessagePopupManager>(true);
    ASSERT_NE(toast, nullptr);
    toast->ShowPopup(MessagePopupType::Warning, "Connection Lost",
                     "Check your network.\nYour post is kept.\nNothing was lost.\nTry again in a minute.", 5.0f);
    Seconds(0.5);
    engine::Node& card = toast->GetNode();
    engine::Node& text = *card.Find("Texts/Body/Content/Text");
    // Only the lower limit comes from the theme. A card still at that height would mean the extra
    // lines were cut off or had to be scrolled.
    EXPECT_GT(card.LocalRect().height, Theme::Current().toast.minHeight) << "the card grew with its text";
    EXPECT_TRUE(Inside(text, card));
    EXPECT_TRUE(Inside(*card.Find("Texts/Header"), card));
    // Equal heights mean the window is as tall as the text in it, so the toast's cap hasn't been
    // reached. This matters because a toast takes no taps, so the player couldn't scroll it.
    EXPECT_EQ(card.Find("Texts/Body")->LocalRect().height, text.LocalRect().height) << "four lines need no scrolling";
}

}  // namespace
}  // namespace vellora
