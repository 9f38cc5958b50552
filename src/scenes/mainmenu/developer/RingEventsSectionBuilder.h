#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The developer panel's ring listener (StackableEventsTesting): switched on, it hears the first ring of timed
// slots of the scene.
class RingEventsSectionBuilder {
public:
    static void Build(engine::Node& section, engine::Node& screen);
};

}  // namespace vellora
