#pragma once
#include <vector>

#include "prototypes/FoodDataImporter.h"

namespace vellora {

// Sorts the food table into the courses of one meal time. The course lists only grow: a second meal time
// adds its foods after the first's.
class Food_DataFlow {
public:
    using FoodItem = FoodDataImporter::FoodItem;

    const FoodDataImporter* bundleData = nullptr;
    std::vector<FoodItem> _Drinkable, _MainFood, _SideFood, _Desert;

    void Breakfastmeal() { Filter(&FoodItem::Breakfast); }
    void Brunchmeal() { Filter(&FoodItem::Brunch); }
    void Lunchmeal() { Filter(&FoodItem::Lunch); }
    void Linnermeal() { Filter(&FoodItem::Linner); }
    void Dinnermeal() { Filter(&FoodItem::Dinner); }
    void Suppermeal() { Filter(&FoodItem::Supper); }

private:
    // Appends every food served at `mealTime`, in table order, to each course it belongs to.
    void Filter(bool FoodItem::*mealTime);
};

}  // namespace vellora
