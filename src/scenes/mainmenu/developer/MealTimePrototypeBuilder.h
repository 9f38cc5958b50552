#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The earlier meal-time choice: three meal times, then the courses the food table gives for the chosen one
// (added to what earlier choices gave) and its captions.
class MealTimePrototypeBuilder {
public:
    // Builds the page's pieces in `content`, the page's column.
    static void Build(engine::Node& content);
};

}  // namespace vellora
