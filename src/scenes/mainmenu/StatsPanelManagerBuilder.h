#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace vellora {

class VLNavigationSystem;

// The statistics screen "GameStatsPanel": the tabs "Content/Tabs/{Leaderboard,Achievements,BestShots}" over
// "Content/Body", which holds the views of the three tabs; and the level screen "LevelDetailsPanel".
class StatsPanelManagerBuilder {
public:
    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // Once every panel is built (`panels` by panel number): puts the tabs' views into the screen's body and
    // builds the level screen over the bars.
    static void Connect(engine::Node& screen, VLNavigationSystem& navigation,
                        const std::vector<engine::Node*>& panels);
};

}  // namespace vellora
