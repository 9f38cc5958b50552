#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

class VLQuestManager;

// The quest of the main menu on the services node: gated by the food ring (built before it), released by the
// gallery when it pays a food post.
class VLQuestManagerBuilder {
public:
    static constexpr const char* NodeName = "Quests";

    static VLQuestManager& Build(engine::Node& services);
};

}  // namespace vellora
