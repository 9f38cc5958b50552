#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"

namespace vellora {

// Brings canvases of the onboarding pages to the front; bound to their controls and animations.
class ChangeCanvasOrder : public engine::Component {
public:
    static constexpr int FrontOrder = 100;
    static constexpr int BackOrder = 50;

    std::vector<engine::Ref<engine::Canvas>> customOnboardingCanvas;
    int onBoardingIndex = 0;

    static void ChangeOrder(engine::Canvas& local_canvas, int order) { local_canvas.SetSortingOrder(order); }
    // The next canvas of the list comes to the front, the others behind it; an empty list changes nothing.
    void CustomOnboardingFuntion();
};

}  // namespace vellora
