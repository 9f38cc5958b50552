#pragma once

namespace engine {
class Node;
}

namespace vellora {

class FoodDisplayImageManager;

// The food table picture of a food post, over the whole of `holder`: the table, the three plates ("Plate3" the
// third) and a holder of picture slots per course ("Course0" … "Course2"), drawn by the FoodDisplayImageManager
// it adds to `holder` from the food data of the run.
class FoodTableImageBuilder {
public:
    static FoodDisplayImageManager& Build(engine::Node& holder);
};

}  // namespace vellora
