/*
 * Swaps one glass for the next at stages 0 and 1; stage 2 hides the last glass, shows Waste and
 * raises the finished event, and other counts change nothing.
 */
#include "prototypes/Drink.h"

namespace vellora {
void Drink::Reset() {
    Show(foodDrink1, true);
    Show(foodDrink2, false);
    Show(foodDrink3, false);
    Show(Waste, false);
}

void Drink::Stage(int count) {
    switch (count) {
        case 0:
            Show(foodDrink1, false);
            Show(foodDrink2, true);
            break;
        case 1:
            Show(foodDrink2, false);
            Show(foodDrink3, true);
            break;
        case 2:
            Show(foodDrink3, false);
            Show(Waste, true);
            // The event is static, so its listeners hear it from whichever drink is finished.
            onConsumedDrink.Invoke();
            break;
        default:
            break;
    }
}

}  // namespace vellora
