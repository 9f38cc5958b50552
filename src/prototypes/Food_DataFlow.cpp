/*
 * One loop serves all six meal times through a pointer to the flag; a food with two course flags
 * is copied into both lists.
 */
#include "prototypes/Food_DataFlow.h"

namespace vellora {

void Food_DataFlow::Filter(bool FoodItem::*mealTime) {
    if (!bundleData) return;
    for (const FoodItem& item : bundleData->foodItems) {
        if (!(item.*mealTime)) continue;
        if (item.Drinkable) _Drinkable.push_back(item);
        if (item.Mainfood) _MainFood.push_back(item);
        if (item.SideFood) _SideFood.push_back(item);
        if (item.Dessert) _Desert.push_back(item);
    }
}

}  // namespace vellora
