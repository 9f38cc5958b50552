/*
 * Tests the settings panel with a SQLite store in a temporary folder, an audio mixer, player data
 * and the registered views. Build puts the panel together hidden; Open also shows it through
 * navigation and waits for the animations, after which the controls must show the stored state.
 * The tests then move sliders and press switches or buttons, and check the store, the mixer, the
 * knob positions, the player record and the events sent. Storage must outlive the engine and the
 * store, so the order of opening, closing and tearing down matters. A separate test at the end
 * covers the escaping of text for links.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "core/services/GetSocialManager.h"
#include "engine/Dispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "platform/audio/AudioMixer.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/socialservice/LocalSocialService.h"
#include "shell/ShellServicesFixture.h"
#include "shell/settings/MusicSettingsManager.h"
#include "shell/settings/NotificationSettingsManager.h"
#include "shell/settings/VLSettingsManager.h"
#include "shell/settings/VLSwitchController.h"
#include "shell/settings/VibrateSettingsManager.h"

namespace vellora {
namespace {

using E = ANALYTICS_EVENTS;

// The settings panel as the main-menu scene builds it, with the parts the tests reach.
struct SettingsPanel {
    // Plain pointers into the scene, owned by their nodes. They go stale when the root is
    // destroyed, so a test must not use them after that.
    engine::Node* root = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Slider* sfxSlider = nullptr;
    engine::Toggle* vibration = nullptr;
    engine::Button* musicButton = nullptr;
    // A switch shows its state by where its knob stands, so the tests compare the knob's x with
    // onPosition and offPosition.
    engine::Node* musicKnob = nullptr;
    engine::Button* notificationButton = nullptr;
    engine::Node* notificationKnob = nullptr;
    VLSwitchController* notificationSwitch = nullptr;
    VLSettingsManager* settings = nullptr;
};

class SettingsPanelTest : public testing::ShellServicesTest {
protected:
    SettingsPanelTest() {
        // Needs the temporary folder, which exists by now because members are made before the
        // constructor body runs.
        OpenStore();
        MainMenuPanels();
        navigation = &TestScene().CreateRoot("Navigation").AddComponent<VLNavigationSystem>();
        Frames(1);
        TakeEvents();
    }
    // A destructor body runs before the members are destroyed, so the engine goes while the
    // temporary folder is still there.
    ~SettingsPanelTest() override {
        // The social gateway keeps its service, whose database lies in the temporary folder.
        engine.reset();
    }

    // Opening the same path again finds what was written before, which is how the restart test
    // works.
    void OpenStore() { store = scope.Use<platform::Settings>(platform::SqliteSettingsStore::Open(device.Path())); }

    engine::Slider& VolumeSlider(engine::Node& parent, const std::string& name) {
        engine::Node& node = parent.AddChild(name);
        node.AddComponent<engine::Image>();
        auto& slider = node.AddComponent<engine::Slider>();
        // The range is in decibels, as the mixer takes it: 0 is full volume and -80 the lower end.
        // Slider values therefore go to the store and the mixer unconverted.
        slider.SetMinValue(-80.0f);
        slider.SetMaxValue(0.0f);
        return slider;
    }

    // An animated switch: its button, its body and its knob.
    VLSwitchController& Switch(engine::Node& parent, const std::string& name, engine::Button*& button,
                               engine::Node*& knob) {
        // `button` and `knob` refer to fields of the caller's SettingsPanel and are filled in
        // here. The caller still has to give the returned controller its setting name and, for
        // notifications, the player data.
        engine::Node& node = parent.AddChild(name);
        auto& body = node.AddComponent<engine::Image>();
        button = &node.AddComponent<engine::Button>();
        knob = &node.AddChild("Knob");
        knob->AddComponent<engine::Image>();
        auto& control = node.AddComponent<VLSwitchController>();
        control.ContainerImage = &body;
        control.ButtonTransform = knob;
        return control;
    }

    engine::Button& FormButton(engine::Node& parent, const std::string& name, void (VLSettingsManager::*action)(),
                               VLSettingsManager& settings) {
        engine::Node& node = parent.AddChild(name);
        node.AddComponent<engine::Image>();
        auto& button = node.AddComponent<engine::Button>();
        // The manager is held by reference, which works because it sits on the panel's root above
        // this button: both go when the root is destroyed.
        button.onClick.AddListener([&settings, action] { (settings.*action)(); });
        return button;
    }

    // Builds the panel hidden, the way the main-menu scene does, and registers it as the view "SettingsPanel".
    SettingsPanel Build() {
        SettingsPanel panel;
        engine::Node& root = TestScene().CreateRoot("SettingsPanel");
        // Stays inactive while the components are added and wired, so the references are in place
        // by the time navigation first shows the panel.
        root.SetActive(false);
        panel.root = &root;

        auto& volumes = root.AddComponent<MusicSettingsManager>();
        panel.musicSlider = &VolumeSlider(root, "MusicSlider");
        panel.sfxSlider = &VolumeSlider(root, "SFXSlider");
        volumes.MusicSlider = panel.musicSlider;
        volumes.SFXSlider = panel.sfxSlider;

        auto& music = Switch(root, "MusicSwitch", panel.musicButton, panel.musicKnob);
        music.settingName = "Music";
        panel.musicButton->onClick.AddListener([&music] { music.ToggleSwitch(); });

        auto& notifications = root.AddComponent<NotificationSettingsManager>();
        notifications.playerData = &playerData;
        panel.notificationSwitch = &Switch(root, "NotificationSwitch", panel.notificationButton, panel.notificationKnob);
        panel.notificationSwitch->settingName = "Notification";
        panel.notificationSwitch->playerData = &playerData;
        notifications.notificationSwitch = panel.notificationSwitch;
        // Unlike the music button, which toggles its switch directly, this press goes through the
        // manager that holds the switch.
        panel.notificationButton->onClick.AddListener([&notifications] { notifications.SwitchPressed(); });

        engine::Node& vibrationNode = root.AddChild("VibrationToggle");
        vibrationNode.AddComponent<engine::Image>();
        panel.vibration = &vibrationNode.AddComponent<engine::Toggle>();
        root.AddComponent<VibrateSettingsManager>().vibrationToggle = panel.vibration;

        panel.settings = &root.AddComponent<VLSettingsManager>();
        panel.settings->navigationSystem = navigation;
        FormButton(root, "FeedbackButton", &VLSettingsManager::FeedbackButton, *panel.settings);
        FormButton(root, "BugReportButton", &VLSettingsManager::BugReport, *panel.settings);
        FormButton(root, "FeatureRequestButton", &VLSettingsManager::FeatureRequest, *panel.settings);

        // Uses the name under which navigation and the visibility checks look the panel up. Tests
        // that open a second panel destroy the first one before it is registered again.
        views->Register("MainMenu", "SettingsPanel", root);
        return panel;
    }

    // Opens the panel through navigation and lets its animations finish.
    SettingsPanel Open() {
        // Builds a new panel on each call, so a test that opens it twice must destroy the earlier
        // root in between.
        SettingsPanel panel = Build();
        navigation->ShowPanel(VLNavigationSystem::PanelType::SettingsPanel);
        Seconds(1.0);
        return panel;
    }

    // The last level the mixer took for `parameter`.
    float MixerLevel(const std::string& parameter) const { return *mixer->GetFloat(parameter); }

    // Holds the settings database and, in the notification test, also the files of the social
    // service. It lasts for the whole test, across a closed and reopened store.
    testsupport::TempDir device;
    std::shared_ptr<platform::AudioMixer> mixer = scope.Use<platform::AudioMixer>(platform::AudioMixer::MakeDefault());
    VLPlayerData playerData;
    VLNavigationSystem* navigation = nullptr;
};

TEST_F(SettingsPanelTest, FreshInstallShowsFullVolumeNoVibrationAndNotificationsOn) {
    // Starts away from 0, so the 0 checked below can only come from opening the panel.
    mixer->SetFloat("MusicVolume", -30.0f);  // as start-up may leave it
    SettingsPanel panel = Open();
    EXPECT_EQ(panel.musicSlider->Value(), 0.0f);
    EXPECT_EQ(panel.sfxSlider->Value(), 0.0f);
    EXPECT_EQ(MixerLevel("MusicVolume"), 0.0f);
    EXPECT_EQ(MixerLevel("SFXVolume"), 0.0f);
    EXPECT_FALSE(panel.vibration->IsOn());
    EXPECT_EQ(panel.notificationKnob->Rect().anchoredPosition.x, VLSwitchController::onPosition);
    EXPECT_TRUE(MusicSettingsManager::IsSoundActive());
    EXPECT_TRUE(TakeEvents().empty()) << "showing the stored state reports nothing";
    // Showing the defaults must not write them: after a fresh install the keys stay absent until
    // the player changes something.
    EXPECT_FALSE(store->HasKey("MusicVolumeLevel"));
    EXPECT_FALSE(store->HasKey("VibrationStatus"));
}

TEST_F(SettingsPanelTest, SlidersStoreTheirLevelAndSetTheMixerInDecibels) {
    SettingsPanel panel = Open();
    panel.musicSlider->SetValue(-20.0f);
    panel.sfxSlider->SetValue(-76.0f);
    EXPECT_EQ(store->GetFloat("MusicVolumeLevel"), -20.0f);
    EXPECT_EQ(store->GetFloat("SFXVolumeLevel"), -76.0f);
    EXPECT_EQ(MixerLevel("MusicVolume"), -20.0f);
    EXPECT_EQ(MixerLevel("SFXVolume"), -76.0f);
    EXPECT_FALSE(MusicSettingsManager::IsSoundActive());
    EXPECT_TRUE(TakeEvents().empty()) << "the sliders report nothing";

    // A refused write leaves the mixer at the level that is kept.
    testsupport::LogCapture log;
    // The write refused is the one for the next slider move, so the store keeps -20. The mixer
    // must stay there as well and not go to -5, or the level heard would differ from the one that
    // returns after a restart.
    store->RefuseNextWrites(1);
    panel.musicSlider->SetValue(-5.0f);
    EXPECT_EQ(MixerLevel("MusicVolume"), -20.0f);
}

TEST_F(SettingsPanelTest, SettingsAreKeptAcrossARestart) {
    {
        SettingsPanel panel = Open();
        panel.musicSlider->SetValue(-20.0f);
        // Half a decibel is exact in binary floating point, so the value can be compared with
        // plain equality after its trip through the database.
        panel.sfxSlider->SetValue(-35.5f);
        panel.vibration->OnPointerClick({});
        panel.musicButton->Press();
        Seconds(1.0);
        // The two slider moves are missing from this list because sliders report nothing.
        // Vibration starts off and music on, so one click turns them to true and false.
        EXPECT_EQ(TakeEvents(), (std::vector{Event(E::VIBRATE_TOGGLE, {{"status", true}}),
                                             Event(E::MUSIC_TOGGLE, {{"status", false}})}));
        // The old panel has to go before the second Open, which builds and registers another one
        // under the same name.
        engine->Destroy(*panel.root);
        Frames(1);
    }
    // The program ends and starts again: the store is closed, the mixer starts afresh.
    platform::Settings::Reset();
    // The line above dropped the service's hold on the store. Letting go of the fixture's own
    // pointer as well allows the database to close before it is opened again.
    store.reset();
    OpenStore();
    // A new mixer knows nothing of the earlier levels, so the -20 and -35.5 found below must have
    // come from the store.
    mixer = scope.Use<platform::AudioMixer>(platform::AudioMixer::MakeDefault());

    SettingsPanel panel = Open();
    EXPECT_EQ(panel.musicSlider->Value(), -20.0f);
    EXPECT_EQ(panel.sfxSlider->Value(), -35.5f);
    EXPECT_EQ(MixerLevel("MusicVolume"), -20.0f);
    EXPECT_EQ(MixerLevel("SFXVolume"), -35.5f);
    EXPECT_TRUE(panel.vibration->IsOn());
    EXPECT_TRUE(VibrateSettingsManager::IsVibrationOn());
    EXPECT_EQ(panel.musicKnob->Rect().anchoredPosition.x, VLSwitchController::offPosition);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(SettingsPanelTest, NotificationSwitchSetsTheRecordFlagAndPushAndDropsTapsWhileMoving) {
    platform::LocalSocialOptions options;
    options.databaseFile = device / "services.db";
    options.deviceFolder = device / "phone";
    auto social = std::make_shared<platform::LocalSocialService>(options);
    GetSocialManager::Instance().SetService(social);
    // Lets the work that SetService started come to an end, but for 30 frames at most, so a queue
    // that never empties cannot hang the test.
    for (int i = 0; i < 30 && !engine::Dispatcher::Idle(); ++i) Frames(1);

    SettingsPanel panel = Open();
    // Drops what connecting the service and opening the panel may have sent, leaving only the
    // events of the presses.
    TakeEvents();
    panel.notificationButton->Press();
    Seconds(0.25);
    panel.notificationButton->Press();  // still moving: dropped
    // A single event for two presses shows that the second was dropped and not kept for later.
    EXPECT_EQ(TakeEvents(), std::vector{Event(E::NOTIFICATION_TOGGLE, {{"status", false}})});
    EXPECT_FALSE(playerData.ShowNotification());
    EXPECT_TRUE(PlayerRecord::Current().Changed()) << "the flag goes out with the next save";
    // Together with the wait above this is 0.55 s after the first press, enough for the knob to
    // arrive and for the switch to take presses again.
    Seconds(0.3);
    EXPECT_EQ(panel.notificationKnob->Rect().anchoredPosition.x, VLSwitchController::offPosition);

    panel.notificationButton->Press();
    Seconds(0.6);
    EXPECT_EQ(TakeEvents(), std::vector{Event(E::NOTIFICATION_TOGGLE, {{"status", true}})});
    EXPECT_TRUE(playerData.ShowNotification());
    EXPECT_EQ(panel.notificationKnob->Rect().anchoredPosition.x, VLSwitchController::onPosition);

    std::vector<std::string> pushes;
    // Only the two accepted presses may reach the push service, first off and then on. The dropped
    // one must leave no call.
    for (const auto& call : social->Control().CallsOf("SetPushNotificationsEnabled")) {
        pushes.push_back(call.arguments.at(0));
    }
    EXPECT_EQ(pushes, (std::vector<std::string>{"false", "true"}));
}

TEST_F(SettingsPanelTest, NotificationSwitchShowsTheRecordFlagWhenOpened) {
    // Set before the panel is built, so the switch has to take its position from the record and
    // not from a press.
    playerData.ShowNotification(false);
    SettingsPanel panel = Open();
    EXPECT_EQ(panel.notificationKnob->Rect().anchoredPosition.x, VLSwitchController::offPosition);
    EXPECT_FALSE(panel.notificationSwitch->switchStatus());
}

TEST_F(SettingsPanelTest, FormButtonsHideTheBottomBarAndOpenTheirForm) {
    const struct {
        const char* button;
        E event;
        const char* form;
    } cases[] = {
        {"FeedbackButton", E::FEEDBACK_BUTTON_CLICKED, "FeedbackPanel"},
        {"BugReportButton", E::BUG_REPORT_CLICKED, "BugReportPanel"},
        {"FeatureRequestButton", E::FEATURE_REQUEST_CLICKED, "FeaturePanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        SettingsPanel panel = Open();
        TakeEvents();
        // The case before left the bottom bar hidden, so it is shown again here. That it is hidden
        // further down is then the work of the button.
        views->Show("MainMenu", "BottomPanel");
        Seconds(1.0);
        panel.root->Find(c.button)->GetComponent<engine::Button>()->Press();
        Seconds(1.0);
        EXPECT_EQ(TakeEvents(), std::vector{Event(c.event)});
        EXPECT_FALSE(views->IsVisible("MainMenu", "BottomPanel"));
        // The form takes the place of the settings panel, so the panel has to be gone as well as
        // the bar.
        EXPECT_FALSE(views->IsVisible("MainMenu", "SettingsPanel"));
        EXPECT_TRUE(views->IsVisible("MainMenu", c.form));
        engine->Destroy(*panel.root);
        Frames(1);
    }
}

// Letters, digits and the marks - _ . ~ stay as they are; any other byte becomes a percent sign
// and two upper-case hex digits. A space gives %20 and not a plus sign, and a plus gives %2B. The
// escaping works on bytes and not on characters, so the accented e, which is the two bytes C3 A9
// in UTF-8, becomes %C3%A9.
TEST(VLSettingsManagerTest, EscapesTextForALink) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"Hello World", "Hello%20World"},
        {"a+b", "a%2Bb"},
        {"Bug: 50% & more?", "Bug%3A%2050%25%20%26%20more%3F"},
        {"x-y_z.~", "x-y_z.~"},
        {"line\nbreak", "line%0Abreak"},
        {"caf\xC3\xA9", "caf%C3%A9"},
    };
    for (const auto& c : cases) EXPECT_EQ(VLSettingsManager::MyEscapeURL(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace vellora
