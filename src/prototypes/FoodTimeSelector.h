#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "prototypes/FoodCaptions_DataFlow.h"
#include "prototypes/Food_DataFlow.h"

namespace vellora {

// Three meal-time buttons: the chosen one's label names the meal time that sorts the food table into courses
// and picks the captions, and the food view takes the place of the choice.
class FoodTimeSelector : public engine::Component {
public:
    Food_DataFlow* _foodDataFlow = nullptr;
    FoodCaptions_DataFlow* _FoodCaptionsDataFlow = nullptr;
    engine::Ref<engine::Text> selectionText1, selectionText2, selectionText3;
    engine::Ref<engine::Node> foodView, masterCanvas;

    // Button 0, 1 or 2 chooses the meal time of its label; any other id only swaps the views.
    void OnFoodOptionSelection(int buttonID);
    // Sorts the table for `mealTime` when it names one of the six meal times, then asks for its captions.
    void MealTime(const std::string& mealTime);
};

}  // namespace vellora
