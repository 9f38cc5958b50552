#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The guest reminder: sign in, or go on as a guest.
class AnonymousReminderPanelBuilder {
public:
    // Builds the view under `views` on a node named "AnonymousReminderPanel" and returns it; the scene registers it.
    static engine::Node& Build(engine::Node& views);
};

}  // namespace vellora
