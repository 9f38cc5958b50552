/*
 * Builds the settings panel: volume sliders, switches, a vibration toggle and a grid of action
 * buttons, placed at fixed distances from the panel's top. The row helpers create the widgets and
 * return the control, and Build connects each to the component that stores or applies the setting.
 * Click handlers hold checked references, so a tap after its target is gone does nothing. The
 * settings manager is returned because the menu's rating prompt uses it as well.
 */
#include "scenes/SettingsPanelBuilder.h"

#include <functional>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "core/VLPlayerData.h"
#include "scenes/GameDataAssets.h"
#include "scenes/UiFactory.h"
#include "shell/MusicSettingsManager.h"
#include "shell/NotificationSettingsManager.h"
#include "shell/RatingSettingsManager.h"
#include "shell/VLNavigationSystem.h"
#include "shell/VLSettingsManager.h"
#include "shell/VLSwitchController.h"
#include "shell/VibrateSettingsManager.h"

namespace vellora {

namespace {

constexpr float RowWidth = 480.0f;
constexpr float VolumeRowHeight = 76.0f;
constexpr float SwitchRowHeight = 52.0f;
constexpr float ButtonWidth = 230.0f;
constexpr float ButtonHeight = 56.0f;

// A button of the panel's lower grid: column -1 (left) or 1 (right), its top `top` below the panel's top.
void GridButton(engine::Node& panel, const std::string& name, const std::string& label, float column,
                           float top, std::function<void()> action) {
    // The centres lie 230 / 2 + 10 = 125 to either side of the middle, which leaves 20 between the
    // two columns.
    engine::Node& node = UiFactory::Child(panel, name, UiFactory::Top, {column * (ButtonWidth / 2.0f + 10.0f), -top},
                                          {ButtonWidth, ButtonHeight});
    UiFactory::Button(node, label, UiFactory::Accent, 22).onClick.AddListener(std::move(action));
}

}  // namespace

VLSettingsManager& SettingsPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                               VLNavigationSystem& navigation) {
    engine::Node& panel = UiFactory::Panel(screen, name, "Settings");
    engine::Ref<VLNavigationSystem> back(navigation);
    UiFactory::BackButton(panel).onClick.AddListener([back] {
        if (back) back->BackPanel();
    });

    auto& volumes = panel.AddComponent<MusicSettingsManager>();
    // The tops are set by hand and have to leave room for the row heights: this row ends at 196 +
    // 76 = 272, before the next at 282. The switch rows, 52 high, follow every 60 from 372 on. A
    // row put in between means moving all those below it.
    volumes.MusicSlider = &VolumeRow(panel, "MusicVolume", "Music Volume", 196.0f);
    volumes.SFXSlider = &VolumeRow(panel, "SFXVolume", "Sound Effects Volume", 282.0f);

    VLSwitchController& music = SwitchRow(panel, "Music", "Music", 372.0f);
    music.settingName = "Music";
    VLSwitchController& effects = SwitchRow(panel, "SoundEffects", "Sound Effects", 432.0f);
    // The setting's name differs from the node's name, \"SoundEffects\"; the controller is given
    // this one.
    effects.settingName = "SFX";
    // These two switches flip themselves. The notification switch is left out of the loop, as a
    // direct ToggleSwitch would bypass its manager.
    for (VLSwitchController* control : {&music, &effects}) {
        engine::Ref<VLSwitchController> target(*control);
        // SwitchRow puts the button and the controller on the same node, so the controller's node
        // leads back to the button.
        control->GetNode().GetComponent<engine::Button>()->onClick.AddListener([target] {
            if (target) target->ToggleSwitch();
        });
    }

    panel.AddComponent<VibrateSettingsManager>().vibrationToggle = &ToggleRow(panel, "Vibration", "Vibration", 492.0f);

    // The notification switch shows and sets the saved record's flag, the one that allows local notifications;
    // the manager also switches the push notifications, so the switch's taps go through it.
    auto& notifications = panel.AddComponent<NotificationSettingsManager>();
    notifications.playerData = &GameDataAssets::PlayerData();
    VLSwitchController& notificationSwitch = SwitchRow(panel, "Notifications", "Notifications", 552.0f);
    notificationSwitch.settingName = "Notification";
    // The switch and its manager get the same player data, so both work on one record.
    notificationSwitch.playerData = &GameDataAssets::PlayerData();
    notifications.notificationSwitch = &notificationSwitch;
    engine::Ref<NotificationSettingsManager> notificationTarget(notifications);
    notificationSwitch.GetNode().GetComponent<engine::Button>()->onClick.AddListener([notificationTarget] {
        if (notificationTarget) notificationTarget->SwitchPressed();
    });

    auto& settings = panel.AddComponent<VLSettingsManager>();
    // Set so that the manager has the same navigation as the back button.
    settings.navigationSystem = &navigation;
    engine::Ref<VLSettingsManager> forms(settings);
    engine::Ref<RatingSettingsManager> rating(panel.AddComponent<RatingSettingsManager>());
    // Rating has a component of its own, while the other three buttons of the grid all call the
    // settings manager.
    GridButton(panel, "RateButton", "Rate Us", -1.0f, 628.0f, [rating] {
        if (rating) rating->RateGame();
    });
    GridButton(panel, "FeedbackButton", "Feedback", 1.0f, 628.0f, [forms] {
        if (forms) forms->FeedbackButton();
    });
    GridButton(panel, "BugReportButton", "Bug Report", -1.0f, 696.0f, [forms] {
        if (forms) forms->BugReport();
    });
    GridButton(panel, "FeatureRequestButton", "Feature Request", 1.0f, 696.0f, [forms] {
        if (forms) forms->FeatureRequest();
    });
    return settings;
}

engine::Node& SettingsPanelBuilder::Row(engine::Node& panel, const std::string& name, const std::string& label,
                                        float top, float height) {
    // Callers give top as a positive distance downwards; the layout's y grows upwards, hence the
    // minus.
    engine::Node& row = UiFactory::Child(panel, name, UiFactory::Top, {0.0f, -top}, {RowWidth, height});
    // Low rows centre the label over their full height: a switch row of 52 gets a label of 52. A
    // volume row of 76 gets only 30 at the top, so the slider, reaching from 6 to 34 above the
    // bottom, stays clear of it.
    engine::Node& text = UiFactory::Child(row, "Label", {0.0f, 1.0f}, {}, {320.0f, height < 60.0f ? height : 30.0f});
    UiFactory::Label(text, label, 24, UiFactory::Ink, engine::TextAlignment::MiddleLeft);
    return row;
}

engine::Slider& SettingsPanelBuilder::VolumeRow(engine::Node& panel, const std::string& name,
                                                const std::string& label, float top) {
    engine::Node& row = Row(panel, name, label, top, VolumeRowHeight);
    engine::Node& track = UiFactory::Child(row, "Slider", UiFactory::Bottom, {0.0f, 6.0f}, {RowWidth - 40.0f, 28.0f});
    UiFactory::Box(track, UiFactory::Quiet);
    auto& slider = track.AddComponent<engine::Slider>();
    // The range comes from the builder's constants and is set before the slider is returned, so
    // whoever gives it a value finds the limits in place.
    slider.SetMinValue(MinVolume);
    slider.SetMaxValue(MaxVolume);

    engine::Node& fill = track.AddChild("Fill");
    // The fill starts out stretched over the whole track, and is then handed to the slider
    // together with the handle.
    fill.Rect().anchorMin = {0.0f, 0.0f};
    fill.Rect().anchorMax = {1.0f, 1.0f};
    fill.Rect().sizeDelta = {};
    UiFactory::Box(fill, UiFactory::Accent);
    engine::Node& handle = UiFactory::Child(track, "Handle", UiFactory::Middle, {}, {28.0f, 44.0f});
    UiFactory::Box(handle, UiFactory::Ink);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

VLSwitchController& SettingsPanelBuilder::SwitchRow(engine::Node& panel, const std::string& name,
                                                    const std::string& label, float top) {
    engine::Node& row = Row(panel, name, label, top, SwitchRowHeight);
    engine::Node& body = UiFactory::Child(row, "Switch", {1.0f, 0.5f}, {-10.0f, 0.0f}, {80.0f, 40.0f});
    // The body's colour and the knob's position both start in the on state, so the two agree
    // before the controller first changes them.
    auto& bodyImage = UiFactory::Box(body, VLSwitchController::onColor);
    // Build looks this button up on the controller's node to add the click handler, so it has to
    // stay on the body and not on the row or the knob.
    body.AddComponent<engine::Button>();
    engine::Node& knob = UiFactory::Child(body, "Knob", UiFactory::Middle, {VLSwitchController::onPosition, 0.0f},
                                          {34.0f, 34.0f});
    UiFactory::Box(knob, UiFactory::BarColor);
    auto& control = body.AddComponent<VLSwitchController>();
    control.ContainerImage = &bodyImage;
    control.ButtonTransform = &knob;
    return control;
}

engine::Toggle& SettingsPanelBuilder::ToggleRow(engine::Node& panel, const std::string& name,
                                                const std::string& label, float top) {
    engine::Node& row = Row(panel, name, label, top, SwitchRowHeight);
    // Measured from right edge to right edge, the box centre lies 28 + 22 = 50 from the row's end,
    // the same as the switch body's 10 + 40, so the controls line up in a column.
    engine::Node& box = UiFactory::Child(row, "Toggle", {1.0f, 0.5f}, {-28.0f, 0.0f}, {44.0f, 44.0f});
    UiFactory::Box(box, UiFactory::White);
    auto& toggle = box.AddComponent<engine::Toggle>();
    engine::Node& check = UiFactory::Child(box, "Check", UiFactory::Middle, {}, {28.0f, 28.0f});
    // The check is passed on as the toggle's graphic and reuses the switches' on colour, so both
    // kinds of control look alike when on.
    toggle.SetGraphic(&UiFactory::Box(check, VLSwitchController::onColor));
    return toggle;
}

}  // namespace vellora
