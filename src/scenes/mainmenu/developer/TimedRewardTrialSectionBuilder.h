#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The developer panel's timed-reward trial (TempTestingScript) over a wait of 60 seconds: started afresh by its
// button, it checks once a second while the panel shows.
class TimedRewardTrialSectionBuilder {
public:
    static void Build(engine::Node& section, engine::Node& screen);
};

}  // namespace vellora
