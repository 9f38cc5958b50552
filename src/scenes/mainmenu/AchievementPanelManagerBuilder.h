#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The header of the achievements panel: the player's avatar, name and level.
class AchievementPanelManagerBuilder {
public:
    // The header "Content/Header/{Avatar,Name,Level}" at the top of the achievements panel `panel`.
    static void BuildHeader(engine::Node& panel);
};

}  // namespace vellora
