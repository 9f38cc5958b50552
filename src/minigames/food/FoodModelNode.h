#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/food/FoodImageSelfData.h"

namespace vellora {

// One object of a food's layered model: a layer when it carries picture data, a holder of its children
// otherwise (or both). The root's child at a topic's Child_ID holds the topic's selection slots, slot k the
// k-th selection, and a slot's child i the layer (or layers) of option i; an isTop food's child at
// Top_ChildCount is its top piece. The model's option layers and top piece start hidden.
struct FoodModelNode {
    std::string name;
    std::optional<FoodImageSelfData> self;
    std::vector<FoodModelNode> children;

    // The child at `index`, or nullptr.
    const FoodModelNode* Child(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < children.size() ? &children[index] : nullptr;
    }
};

}  // namespace vellora
