#pragma once

namespace engine {
class Node;
}

namespace vellora {

class LevelsPanelManager;
class VLNavigationSystem;

// The level screen, view "LevelDetailsPanel": the cards "Content/Cards/Content/{Previous,Current,Next}", each with its
// "Level" text and the pictures "Items/Item0" to "Item5", and the header's close button.
class LevelsPanelManagerBuilder {
public:
    static constexpr int PictureSlots = 6;

    static LevelsPanelManager& Build(engine::Node& screen, VLNavigationSystem& navigation);
};

}  // namespace vellora
