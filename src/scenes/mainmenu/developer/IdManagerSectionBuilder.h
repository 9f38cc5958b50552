#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The developer panel's id section: the id allocator's stress trial (TestingIDManager) and where the count
// stands.
class IdManagerSectionBuilder {
public:
    static void Build(engine::Node& section, engine::Node& screen);
};

}  // namespace vellora
