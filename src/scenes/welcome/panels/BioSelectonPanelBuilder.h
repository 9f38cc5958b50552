#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The bio choice of onboarding, its last page.
class BioSelectonPanelBuilder {
public:
    // Builds the view under `views` on a node named "BioSelectonPanel" and returns it; the scene registers it.
    static engine::Node& Build(engine::Node& views);
};

}  // namespace vellora
