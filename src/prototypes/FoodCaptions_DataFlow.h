#pragma once
#include <string>
#include <vector>

#include "posting/comments/FoodCommentsAndCaptions.h"

namespace vellora {

// The captions and fan comments of a meal time, taken from the food post texts.
class FoodCaptions_DataFlow {
public:
    const FoodCommentsAndCaptions* texts = nullptr;
    std::vector<std::string> captions, comments;

    // Fills the two lists with the texts of the meal time named `mealTime` ("Breakfast" … "Supper"); a name
    // of no meal time empties them, with one logged line.
    void GetPostdata(const std::string& mealTime);
};

}  // namespace vellora
