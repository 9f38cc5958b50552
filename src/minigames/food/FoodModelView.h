#pragma once
#include "engine/Node.h"
#include "minigames/food/FoodItemsDatabase.h"
#include "minigames/food/FoodScriptableObject.h"

namespace vellora {

// Makes a food's layered model out of nodes: each model object a node of its name, each layer an image of its
// picture in its anchor box, the option layers and the top piece hidden. A drink's first-topic options get the
// animator its sip plays ("Click" 1).
class FoodModelView {
public:
    static constexpr const char* SipState = "Sipped";

    static engine::Node& Build(engine::Node& parent, const FoodScriptableObject::Item& food,
                               const FoodItemsDatabase& pictures);
    // Puts a layer's picture and anchor box on `node` (an image): the size crossed, width from MyCanvas.y and
    // height from MyCanvas.x, as the layers are authored.
    static void Place(engine::Node& node, const FoodImageSelfData& self, const FoodItemsDatabase& pictures);
};

}  // namespace vellora
