#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

class VLLevelUpManager;

// The level check of the main menu on the services node, with the level-pack offer it leads to and the
// profile header it refreshes.
class VLLevelUpManagerBuilder {
public:
    static VLLevelUpManager& Build(engine::Node& services);
};

}  // namespace vellora
