/*
 * Picks three of the six meal-time buttons by the local hour, once, as the screen starts.
 */
#include "minigames/food/FoodMenuScreen.h"

#include "engine/Clock.h"

namespace vellora {

namespace {

int LocalHour() {
    const std::int64_t ticks = engine::Clock::Current().LocalTicks();
    constexpr std::int64_t TicksPerHour = engine::Clock::TicksPerSecond * 3600;
    // Whole hours modulo 24: ticks worth 30 hours give 6.
    return static_cast<int>((ticks / TicksPerHour) % 24);
}

}  // namespace

std::array<int, 3> FoodMenuScreen::TimesAt(int hour) {
    if (hour >= 6 && hour <= 14) return {0, 1, 2};
    if (hour >= 15 && hour <= 22) return {1, 2, 3};
    // Hours 23 and 0 to 5 end here, the range that wraps past midnight.
    return {3, 4, 5};
}

void FoodMenuScreen::Start() {
    // Setup just switches buttons on, so all are hidden first.
    for (const auto& button : Buttons) {
        if (button) button->SetActive(false);
    }
    SetupFoodTimeButtons();
}

void FoodMenuScreen::SetupFoodTimeButtons() {
    for (int time : TimesAt(LocalHour())) {
        if (engine::Node* button = Buttons[static_cast<std::size_t>(time)].Get()) button->SetActive(true);
    }
}

}  // namespace vellora
