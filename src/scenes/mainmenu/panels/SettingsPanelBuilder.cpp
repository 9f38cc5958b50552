/*
 * Builds the settings page and wires its controls to the managers that act on them. A few helpers
 * make the rows: Row lays out the icon and the label, and the volume, switch and toggle rows build
 * on it and return their control. Build hands that control to a manager, binds it to a tap, or
 * both. The managers are components of the page's own node, while each switch controller sits on
 * the body of its switch.
 */
#include "scenes/mainmenu/panels/SettingsPanelBuilder.h"

#include <functional>
#include <vector>

#include "account/privacy/GDPRSettingsManager.h"
#include "account/privacy/PrivacyPolicySettingsManager.h"
#include "core/devtools/DeveloperMode.h"
#include "core/save/VLPlayerData.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/layout/HorizontalLayoutGroup.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/developer/DeveloperPanelBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/settings/MusicSettingsManager.h"
#include "shell/settings/NotificationSettingsManager.h"
#include "shell/settings/RatingSettingsManager.h"
#include "shell/settings/VLSettingsManager.h"
#include "shell/settings/VLSwitchController.h"
#include "shell/settings/VibrateSettingsManager.h"

namespace vellora {

namespace {

// Takes the action by value and moves it into the listener, so a caller can pass a temporary or a
// copy. It adds to the button's listeners: binding twice runs both actions.
void Bind(engine::Button& button, std::function<void()> action) { button.onClick.AddListener(std::move(action)); }

}  // namespace

VLSettingsManager& SettingsPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                               VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, "Settings", true);
    engine::Node& panel = page.node;
    Bind(*page.header.back, engine::Guard(navigation, [&navigation] { navigation.BackPanel(); }));

    engine::Node& volumeCard = UiFactory::Card(page.content, "Volumes");
    auto& volumes = panel.AddComponent<MusicSettingsManager>();
    // The slider comes back with its range already set, so the manager never holds one with
    // another range.
    volumes.MusicSlider = &VolumeRow(volumeCard, "MusicVolume", "Music Volume", "IconMusic");
    volumes.SFXSlider = &VolumeRow(volumeCard, "SFXVolume", "Sound Effects Volume", "IconSound");

    engine::Node& switchCard = UiFactory::Card(page.content, "Switches");
    VLSwitchController& music = SwitchRow(switchCard, "Music", "Music", "IconMusic");
    music.settingName = "Music";
    VLSwitchController& effects = SwitchRow(switchCard, "SoundEffects", "Sound Effects", "IconSound");
    // The setting's name is separate from the row's: "SoundEffects" names the node, "SFX" the
    // setting. Renaming a row leaves its setting alone.
    effects.settingName = "SFX";
    // These two switches flip themselves when tapped. `control` is captured by value because the
    // loop variable is gone by the time of a tap.
    for (VLSwitchController* control : {&music, &effects}) {
        // Relies on UiFactory::Switch having put a Button on the node that carries the controller.
        Bind(*control->GetNode().GetComponent<engine::Button>(),
             engine::Guard(*control, [control] { control->ToggleSwitch(); }));
    }

    // Vibration has a toggle and no switch controller, so there is no setting name to give and no
    // tap to bind here; the manager just receives the toggle.
    panel.AddComponent<VibrateSettingsManager>().vibrationToggle =
        &ToggleRow(switchCard, "Vibration", "Vibration", "IconVibration");

    // The notification switch shows and sets the saved record's flag, the one that allows local notifications;
    // the manager also switches the push notifications, so the switch's taps go through it.
    auto& notifications = panel.AddComponent<NotificationSettingsManager>();
    notifications.playerData = &GameDataAssets::PlayerData();
    VLSwitchController& notificationSwitch = SwitchRow(switchCard, "Notifications", "Notifications",
                                                       "IconNotifications");
    notificationSwitch.settingName = "Notification";
    // The same record the manager was given, so the switch and the manager look at one flag.
    notificationSwitch.playerData = &GameDataAssets::PlayerData();
    notifications.notificationSwitch = &notificationSwitch;
    Bind(*notificationSwitch.GetNode().GetComponent<engine::Button>(),
         engine::Guard(notifications, [&notifications] { notifications.SwitchPressed(); }));

    auto& settings = panel.AddComponent<VLSettingsManager>();
    settings.navigationSystem = &navigation;
    auto& rating = panel.AddComponent<RatingSettingsManager>();
    // One entry for each button. Cells and actions are matched by index below, so the order of the
    // entries is also their order in the grid.
    const struct {
        const char* node;
        const char* label;
        const char* icon;
        ButtonKind kind;
        std::function<void()> action;
    } actions[] = {
        {"RateButton", "Rate Us", "IconRating", ButtonKind::Primary,
         engine::Guard(rating, [&rating] { rating.RateGame(); })},
        {"FeedbackButton", "Feedback", "IconFeedback", ButtonKind::Secondary,
         engine::Guard(settings, [&settings] { settings.FeedbackButton(); })},
        {"BugReportButton", "Bug Report", "IconBug", ButtonKind::Secondary,
         engine::Guard(settings, [&settings] { settings.BugReport(); })},
        {"FeatureRequestButton", "Feature Request", "IconIdea", ButtonKind::Secondary,
         engine::Guard(settings, [&settings] { settings.FeatureRequest(); })},
    };
    // The grid takes names alone; drawing them from the table keeps cell i with action i. Four
    // names in two columns make two rows.
    std::vector<std::string> names;
    for (const auto& action : actions) names.emplace_back(action.node);
    const std::vector<engine::Node*> cells = UiFactory::Grid(page.content, "Actions", names, 2);
    // Counts on the grid returning one cell for each name, in the order given.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The table is const and ends with this function, so the action is copied into the
        // listener, which goes on living with the button.
        Bind(UiFactory::Button(*cells[i], actions[i].kind, actions[i].label, actions[i].icon), actions[i].action);
    }

    // Privacy: the consent dialog again (where the region may be the European Economic Area), and the policy.
    auto& consent = panel.AddComponent<GDPRSettingsManager>();
    auto& policy = panel.AddComponent<PrivacyPolicySettingsManager>();
    const std::vector<engine::Node*> privacy =
        UiFactory::Grid(page.content, "Privacy", {"PrivacyButton", "PrivacyPolicyButton"}, 2);
    Bind(UiFactory::Button(*privacy[0], ButtonKind::Secondary, "Privacy"),
         engine::Guard(consent, [&consent] { consent.ButtonClick(); }));
    Bind(UiFactory::Button(*privacy[1], ButtonKind::Secondary, "Privacy Policy"),
         engine::Guard(policy, [&policy] { policy.OpenPrivacyPolicy(); }));
    // Only the first cell is handed over, so hiding it would take away the consent button and
    // leave the policy's in place.
    consent.GDPRPanel = privacy[0];
    // The mode is asked once, while the panel is built; with it off, no developer part is added
    // here.
    if (DeveloperMode::Enabled()) DeveloperPanelBuilder::Build(panel, page.content, screen);
    return settings;
}

// Adds the icon and the label only. The caller appends its control to the returned row, so the
// control comes last.
engine::Node& SettingsPanelBuilder::Row(engine::Node& card, const std::string& name, const std::string& label,
                                        const std::string& icon) {
    const Theme& look = Theme::Current();
    engine::Node& row = card.AddChild(name);
    UiFactory::Row(row, look.spacing.medium);
    UiFactory::Icon(row, "Icon", icon, look.card.iconSize);
    // An empty label makes no label node at all; VolumeRow uses this to place its own text above
    // the slider.
    if (!label.empty()) {
        engine::Node& text = row.AddChild("Label");
        UiFactory::Flexible(text, 1.0f, -1.0f);
        UiFactory::Label(text, label, TextStyle::Body, look.card.titleColor, engine::TextAlignment::MiddleLeft);
    }
    return row;
}

// The slider needs the width, so the text stands over it in a column of its own, and that column
// takes the room left beside the icon.
engine::Slider& SettingsPanelBuilder::VolumeRow(engine::Node& card, const std::string& name,
                                                const std::string& label, const std::string& icon) {
    const Theme& look = Theme::Current();
    engine::Node& row = Row(card, name, "", icon);
    engine::Node& controls = row.AddChild("Controls");
    UiFactory::Flexible(controls, 1.0f, -1.0f);
    // A handle centred on the end of its track sticks out by half its width: one of 40 units needs
    // 20 here. The other sides keep the defaults.
    engine::Padding handleRoom;
    handleRoom.right = look.slider.handleSize / 2.0f;  // the handle stays on the card at full volume
    UiFactory::Column(controls, look.spacing.small, handleRoom);
    UiFactory::Label(controls.AddChild("Label"), label, TextStyle::Body, look.card.titleColor,
                     engine::TextAlignment::MiddleLeft);
    engine::Slider& slider = UiFactory::Slider(controls.AddChild("Slider"));
    // In decibels 0 is the unchanged level, and -80 is 10^(-80/20) = 0.0001 of its amplitude,
    // which is as good as silent.
    slider.SetMinValue(MinVolume);
    slider.SetMaxValue(MaxVolume);
    return slider;
}

// Makes the switch and gives its controller the two parts it moves and colours. The setting's name
// and the tap are left to the caller; Build has to set both for each switch.
VLSwitchController& SettingsPanelBuilder::SwitchRow(engine::Node& card, const std::string& name,
                                                    const std::string& label, const std::string& icon) {
    engine::Node& row = Row(card, name, label, icon);
    engine::Node& body = row.AddChild("Switch");
    UiFactory::SwitchParts parts = UiFactory::Switch(body);
    auto& control = body.AddComponent<VLSwitchController>();
    control.ContainerImage = &parts.body;
    control.ButtonTransform = &parts.knob;
    return control;
}

// Looks like a switch row but carries no controller, so the caller has to hand the toggle to
// something that keeps its state.
engine::Toggle& SettingsPanelBuilder::ToggleRow(engine::Node& card, const std::string& name,
                                                const std::string& label, const std::string& icon) {
    engine::Node& row = Row(card, name, label, icon);
    return UiFactory::ToggleSwitch(row.AddChild("Switch"));
}

}  // namespace vellora
