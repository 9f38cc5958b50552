#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class VLNavigationSystem;
class VLSettingsManager;

// The panels of the main menu: one view for each entry of the navigation's panel-name table, in its category.
// The settings panel is built in full and the bottom bar as tabs that open panels; every panel whose screen is
// not built yet is a page with its title and a back button in its header and a card saying it is on its way.
// The home panel and the bottom bar are shown at the start, the rest (the top bar too) hidden.
class PanelViewsBuilder {
public:
    // Builds the views under `screen` (the bars last, so they lie over the panels) and registers them, the home
    // panel and the feed list under their second names too. Returns the settings panel's manager.
    static VLSettingsManager& Build(engine::Node& screen, VLNavigationSystem& navigation);

    // The title a panel shows: its view name without the trailing "Panel", in words ("HomeScreenPanel" reads
    // "Home Screen", "LevelInfo" reads "Level Info").
    static std::string Title(const std::string& viewName);

private:
    static engine::Node& BuildPlaceholder(engine::Node& screen, const std::string& viewName,
                                          VLNavigationSystem& navigation);
};

}  // namespace vellora
