#pragma once
#include <string>

namespace engine {
class Node;
class Slider;
class Toggle;
}  // namespace engine

namespace vellora {

class VLNavigationSystem;
class VLSettingsManager;
class VLSwitchController;

// The settings panel: a card with the music and sound-effect volumes (sliders in decibels, -80 to 0), a card
// with the music, sound-effect, vibration and notification switches, and the rate button and the feedback,
// bug-report and feature-request forms, each wired to the component that keeps it. Its managers sit on the
// panel itself, so they show the kept state each time it opens.
class SettingsPanelBuilder {
public:
    static constexpr float MinVolume = -80.0f;
    static constexpr float MaxVolume = 0.0f;

    // Builds the panel `name` under `screen` and returns its VLSettingsManager (on the panel's node).
    static VLSettingsManager& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);

private:
    static engine::Slider& VolumeRow(engine::Node& card, const std::string& name, const std::string& label,
                                     const std::string& icon);
    static VLSwitchController& SwitchRow(engine::Node& card, const std::string& name, const std::string& label,
                                         const std::string& icon);
    static engine::Toggle& ToggleRow(engine::Node& card, const std::string& name, const std::string& label,
                                     const std::string& icon);
    // A row of `card`: its icon, then its label when it has one, taking the room to spare (returned: what
    // follows is added to the row).
    static engine::Node& Row(engine::Node& card, const std::string& name, const std::string& label,
                             const std::string& icon);
};

}  // namespace vellora
