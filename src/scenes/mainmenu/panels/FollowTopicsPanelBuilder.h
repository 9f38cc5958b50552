#pragma once

namespace engine {
class Node;
}

namespace vellora {

class FollowTopics;

// The follow-topics panel (view "FollowTopicsPanel" of the main menu): over a shade, a card with the four topic
// buttons ("DressupTopicButton", "MemeTopicButton", "TravelTopicButton", "FoodTopicButton") and a close button.
// The feed's header carries the "TopicsButton" that shows it.
class FollowTopicsPanelBuilder {
public:
    static constexpr const char* ViewName = "FollowTopicsPanel";
    static constexpr const char* ButtonText = "Topics";
    static constexpr const char* Title = "Follow Topics";

    // Builds the panel, hidden, under `screen` and registers its view.
    static FollowTopics& Build(engine::Node& screen);
    // The feed header's button that shows the panel.
    static void AddTopicsButton(engine::Node& header);
};

}  // namespace vellora
