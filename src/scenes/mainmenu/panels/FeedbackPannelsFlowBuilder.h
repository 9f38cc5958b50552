#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

// Has the main menu's reward screen open the run's feedback popup.
class FeedbackPannelsFlowBuilder {
public:
    // `services`: the main menu's services node, built after the panels.
    static void Connect(engine::Node& services);
};

}  // namespace vellora
