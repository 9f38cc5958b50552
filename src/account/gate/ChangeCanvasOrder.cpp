/*
 * Steps through a list of canvases in a ring, raising one above the rest on each call.
 */
#include "account/gate/ChangeCanvasOrder.h"

namespace vellora {

void ChangeCanvasOrder::CustomOnboardingFuntion() {
    if (customOnboardingCanvas.empty()) return;
    const int count = static_cast<int>(customOnboardingCanvas.size());
    // With three canvases the index goes 0, 1, 2, 0; starting at 0, the first call raises the
    // second canvas.
    onBoardingIndex = (onBoardingIndex + 1) % count;
    for (int i = 0; i < count; ++i) {
        if (engine::Canvas* canvas = customOnboardingCanvas[i].Get()) {
            ChangeOrder(*canvas, i == onBoardingIndex ? FrontOrder : BackOrder);
        }
    }
}

}  // namespace vellora
