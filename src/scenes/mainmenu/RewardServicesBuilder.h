#pragma once

namespace engine {
class Node;
}

namespace vellora {

class VLRewardPlayer;

// What pays a collected post, on the main menu's services node: the reward player (which publishes the post and
// starts the reward screen), the boost's multiplier and the gallery manager's bookkeeping, each wired to the
// reward screen, which the panels built before. The upload queue hands its collected slots to the reward player.
class RewardServicesBuilder {
public:
    static VLRewardPlayer& Build(engine::Node& services);
};

}  // namespace vellora
