#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The username choice of onboarding.
class UsernameSelectionPanelBuilder {
public:
    // Builds the view under `views` on a node named "UsernameSelectionPanel" and returns it; the scene registers it.
    static engine::Node& Build(engine::Node& views);
};

}  // namespace vellora
