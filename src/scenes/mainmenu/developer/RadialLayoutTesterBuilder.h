#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

class RadialLayoutTester;

// The radial carousel's tester: a ring of five game buttons on a half circle with its previous and next
// buttons and page indicator, filled by RadialLayoutTester when it first shows.
class RadialLayoutTesterBuilder {
public:
    static constexpr const char* Name = "RadialLayoutTester";

    static RadialLayoutTester& Build(engine::Node& parent);
};

}  // namespace vellora
