#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The earlier food table: a food eaten in three bites on a plate that jumps when it is finished, and a drink
// drunk in three sips.
class EatingPrototypeBuilder {
public:
    // Builds the page's pieces in `content`, the page's column.
    static void Build(engine::Node& content);
};

}  // namespace vellora
