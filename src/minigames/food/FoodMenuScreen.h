#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Node.h"

namespace vellora {

// The meal-time screen: of the six meal-time buttons it shows the three that suit the hour it first starts at.
class FoodMenuScreen : public engine::Component {
public:
    // Breakfast, Brunch, Lunch, Linner, Dinner, Supper.
    std::array<engine::Ref<engine::Node>, 6> Buttons;

    // The meal times offered at local hour `hour` (0 to 23), in button order.
    static std::array<int, 3> TimesAt(int hour);
    void SetupFoodTimeButtons();

protected:
    void Start() override;
};

}  // namespace vellora
