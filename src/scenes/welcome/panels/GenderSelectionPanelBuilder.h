#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The gender choice of onboarding, where a new guest starts.
class GenderSelectionPanelBuilder {
public:
    // Builds the view under `views` on a node named "GenderSelectionPanel" and returns it; the scene registers it.
    static engine::Node& Build(engine::Node& views);
};

}  // namespace vellora
