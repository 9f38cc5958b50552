/*
 * Hides one piece of food per stage, counted from 0 to 2, and shakes the plate after the first
 * two. The last stage starts Fly, which switches on the plate's PlateController and then raises
 * the finished event.
 */
#include "prototypes/Bite.h"

#include "prototypes/FoodMotion.h"
#include "prototypes/PlateController.h"

namespace vellora {
void Bite::Reset() {
    Show(Waper, false);
    Show(foodBite1, true);
    Show(foodBite2, true);
    Show(foodBite3, true);
}

void Bite::Stage(int count) {
    switch (count) {
        case 0:
            Show(foodBite1, false);
            Show(foodBite2, true);
            Show(foodBite3, true);
            StartRoutine(FoodMotion::Shake(plate));
            break;
        case 1:
            Show(foodBite2, false);
            Show(foodBite3, true);
            StartRoutine(FoodMotion::Shake(plate));
            break;
        case 2:
            Show(foodBite3, false);
            StartRoutine(Fly());
            break;
        default:
            break;
    }
}

engine::Routine Bite::Fly() {
    if (plate) {
        co_await engine::WaitForSeconds{0.02f};
        // Checked again, as the plate may have been destroyed during the wait.
        if (plate) {
            if (auto* jump = plate->GetComponent<PlateController>()) jump->SetEnabled(true);
        }
    }
    // Raised without a plate too, and then with no delay, so listeners are not left waiting.
    onFoodFinished.Invoke();
}

}  // namespace vellora
