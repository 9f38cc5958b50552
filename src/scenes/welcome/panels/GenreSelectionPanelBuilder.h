#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The genre choice of onboarding.
class GenreSelectionPanelBuilder {
public:
    // Builds the view under `views` on a node named "GenreSelectionPanel" and returns it; the scene registers it.
    static engine::Node& Build(engine::Node& views);
};

}  // namespace vellora
