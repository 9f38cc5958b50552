#pragma once
#include <span>
#include <string>

#include "shell/VLNavigationSystem.h"

namespace engine {
class Node;
}

namespace vellora {

// The main menu's two bars, as plain rows of buttons that open panels through the navigation (with a selection
// haptic, when vibration is on). The badges, the highlight and the player's numbers come with the bars' own
// screens.
class BarViewsBuilder {
public:
    // Across the top: the notifications and the friends list.
    static engine::Node& BuildTopBar(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // Across the bottom: the feed, the home panel, the game statistics, the shop and the settings.
    static engine::Node& BuildBottomBar(engine::Node& screen, const std::string& name,
                                        VLNavigationSystem& navigation);

private:
    struct Tab {
        const char* node;
        const char* label;
        VLNavigationSystem::PanelType panel;
    };

    static engine::Node& BuildBar(engine::Node& screen, const std::string& name, bool top, std::span<const Tab> tabs,
                                  VLNavigationSystem& navigation);
};

}  // namespace vellora
