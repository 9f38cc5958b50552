#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The e-mail sign-in view of the welcome screen.
class LoginPanelBuilder {
public:
    // Builds the view under `views` on a node named "LoginPanel" and returns it; the scene registers it.
    static engine::Node& Build(engine::Node& views);
};

}  // namespace vellora
