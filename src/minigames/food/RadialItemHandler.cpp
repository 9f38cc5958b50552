/*
 * Passes a slot's option index to the food game when a turn ends; without a manager the call does
 * nothing.
 */
#include "minigames/food/RadialItemHandler.h"

#include "minigames/food/FoodGameManager.h"

namespace vellora {

void RadialItemHandler::SetMe() {
    if (FoodGameManager* manager = Manager.Get()) manager->SelectFoodOption(MyIndex);
}

}  // namespace vellora
