#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The e-mail sign-up view of the welcome screen.
class SignUpPanelBuilder {
public:
    // Builds the view under `views` on a node named "SignUpPanel" and returns it; the scene registers it.
    static engine::Node& Build(engine::Node& views);
};

}  // namespace vellora
