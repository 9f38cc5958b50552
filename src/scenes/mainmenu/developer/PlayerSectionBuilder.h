#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The developer panel's player section: the level (with the followers that give it), the followers, coins and
// premium currency set to a typed number, and the saved record printed to the log (GameTesting).
class PlayerSectionBuilder {
public:
    static void Build(engine::Node& section, engine::Node& screen);
};

}  // namespace vellora
