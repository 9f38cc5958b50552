#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The password-reset view of the welcome screen.
class ForgetPasswordPanelBuilder {
public:
    // Builds the view under `views` on a node named "ForgetPasswordPanel" and returns it; the scene registers it.
    static engine::Node& Build(engine::Node& views);
};

}  // namespace vellora
