#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The developer panel's smoke checks: a button that logs its press (ButtonTest) and a mark that logs when it
// comes into view and leaves it (ObjectVisibleChecker).
class ChecksSectionBuilder {
public:
    static void Build(engine::Node& section, engine::Node& screen);
};

}  // namespace vellora
