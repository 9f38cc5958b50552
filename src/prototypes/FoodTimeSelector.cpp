/*
 * Swaps the views, then uses the pressed button's label text as a key: it picks one of the filters
 * of the food table and goes on to the captions.
 */
#include "prototypes/FoodTimeSelector.h"

#include <utility>

namespace vellora {

void FoodTimeSelector::OnFoodOptionSelection(int buttonID) {
    if (foodView) foodView->SetActive(true);
    if (masterCanvas) masterCanvas->SetActive(false);
    const engine::Ref<engine::Text> labels[] = {selectionText1, selectionText2, selectionText3};
    // An unset label ends the choice here too, with the views already swapped.
    if (buttonID < 0 || buttonID > 2 || !labels[buttonID]) return;
    MealTime(labels[buttonID]->GetText());
}

void FoodTimeSelector::MealTime(const std::string& mealTime) {
    if (_foodDataFlow) {
        // The match is exact, so "lunch" runs no filter, yet its text still goes to the captions.
        for (auto [name, filter] : {std::pair{"Breakfast", &Food_DataFlow::Breakfastmeal},
                                    {"Brunch", &Food_DataFlow::Brunchmeal}, {"Lunch", &Food_DataFlow::Lunchmeal},
                                    {"Linner", &Food_DataFlow::Linnermeal}, {"Dinner", &Food_DataFlow::Dinnermeal},
                                    {"Supper", &Food_DataFlow::Suppermeal}}) {
            if (mealTime == name) (_foodDataFlow->*filter)();
        }
    }
    if (_FoodCaptionsDataFlow) _FoodCaptionsDataFlow->GetPostdata(mealTime);
}

}  // namespace vellora
