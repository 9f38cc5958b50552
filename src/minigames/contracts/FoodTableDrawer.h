#pragma once
#include "engine/Component.h"
#include "posting/records/FoodPostData.h"

namespace vellora {

// What the posting pipeline asks of the food table picture (FoodDisplayImageManager): compose the picture of a
// meal in the component's own layers, clearing them first. The picture is the component's own node; the
// mini-games implement it.
class FoodTableDrawer : public engine::Component {
public:
    // The meal may come from another player: a food, topping, slot, option or picture outside the food catalogue
    // is left out of the picture (and logged), and the rest is drawn.
    virtual void CreateFoodTableImage(const FoodPostData& postData) = 0;
};

}  // namespace vellora
