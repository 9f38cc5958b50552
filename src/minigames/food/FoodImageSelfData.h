#pragma once
#include <cstdint>

#include "engine/Geometry.h"

namespace vellora {

// What a drawn layer of a layered food says about its picture: which picture of the layer pictures, its size
// and anchor box within a course holder, and the slot of the holder that shows it.
struct FoodImageSelfData {
    std::int32_t MyID = 0;     // position in FoodItemsDatabase::FoodItemsDatas
    engine::Vector2 MyCanvas;  // the picture's size, x and y
    engine::Vector2 MyAncher_Min;
    engine::Vector2 MyAncher_Max;
    std::int32_t LayerOrder = 0;

    bool operator==(const FoodImageSelfData&) const = default;
};

}  // namespace vellora
