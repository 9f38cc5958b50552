/*
 * Runs the plate's jump as two timed moves: with the defaults the fall starts after 0.3 s, before
 * the 0.5 s rise has run its length.
 */
#include "prototypes/PlateController.h"

#include "engine/Node.h"
#include "prototypes/FoodMotion.h"

namespace vellora {

void PlateController::Start() {
    const engine::Vector2 start = GetNode().Rect().anchoredPosition;
    _targetLocation = {start.x, start.y + 2.0f * FoodMotion::CanvasUnitsPerMetre};
    StartRoutine(Jump(start));
}

engine::Routine PlateController::Jump(engine::Vector2 start) {
    if (_targetLocation == engine::Vector2{}) _targetLocation = GetNode().Rect().anchoredPosition;
    FoodMotion::MoveTo(GetNode(), _targetLocation, _moveUpDuration, _moveUpEase);
    co_await engine::WaitForSeconds{_SuspensionDuration};
    FoodMotion::MoveTo(GetNode(), start, _moveDownDuration, _moveDownEase);
    // This wait outlasts the default 1.2 s fall, so _flag turns false about 5.3 s after the start.
    co_await engine::WaitForSeconds{5.0f};
    _flag = false;
}

}  // namespace vellora
