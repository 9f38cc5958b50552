#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The earlier table of dishes: a tapped food bounces and the table slides on to the next dish.
class DishTablePrototypeBuilder {
public:
    // Builds the page's pieces in `content`, the page's column.
    static void Build(engine::Node& content);
};

}  // namespace vellora
