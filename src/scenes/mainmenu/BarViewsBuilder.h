#pragma once
#include <span>
#include <string>

#include "shell/navigation/VLNavigationSystem.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace vellora {

// The main menu's bars and the buttons that open panels through the navigation (each with a selection haptic,
// when vibration is on).
class BarViewsBuilder {
public:
    // The top bar, shown for a moment when the player's numbers change: the avatar, "Level", the coins, the money
    // and the followers still to go with their bar. Its VLTopPanel sits on `screen`, which stays active while
    // the bar is hidden, so it hears every change.
    static engine::Node& BuildTopBar(engine::Node& screen, const std::string& name);
    // Across the bottom: a tab with an icon and a label for the feed, the home panel, the upload hub, the game
    // statistics, the shop and the settings; the tab of the panel on screen is highlighted. The feed, home,
    // hub, statistics and shop tabs carry a number badge ("Badge"), kept by the bar's BottomPanelManager, and
    // the feed, home, statistics and shop tabs a base ("Cylinder") that the bar's highlight animation shows
    // under the tab of the view on screen, and the dot of their in-game badge kind ("Dot", VLNotificationManager).
    static engine::Node& BuildBottomBar(engine::Node& screen, const std::string& name,
                                        VLNavigationSystem& navigation);
    // In the right corner of a header of a screen without the social bar (the upload hub): the notifications
    // and the friends list, so they stay in reach.
    static void BuildSocialCorner(engine::Node& header, VLNavigationSystem& navigation);

private:
    struct Tab {
        const char* node;
        const char* label;
        const char* icon;
        VLNavigationSystem::PanelType panel;
        int badge = -1;  // the BottomPanelManager badge it carries; -1 for none
        int dot = -1;    // the in-game badge kind (VLNotificationClass) whose dot it carries; -1 for none
    };

    // Makes `button` open `panel`.
    static void Opens(engine::Button& button, VLNavigationSystem& navigation, VLNavigationSystem::PanelType panel);
};

}  // namespace vellora
