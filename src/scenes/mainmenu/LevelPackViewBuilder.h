#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

class LevelPackManager;

// The level-pack offer: the card "LevelPackView" on the popup layer (price, money and coins, three badges, the
// countdown, "Buy" and a close) and its LevelPackManager on the services node, which the store gateway there
// reports bought packs to.
class LevelPackViewBuilder {
public:
    static constexpr const char* Category = "MainMenu";
    static constexpr const char* ViewName = "LevelPackView";

    static LevelPackManager& Build(engine::Node& services);
};

}  // namespace vellora
