/*
 * Gates taps with _canPlay, which a taken tap closes and TakeTapsLater opens again.
 */
#include "prototypes/TapStages.h"

#include "engine/Node.h"
#include "prototypes/FoodMotion.h"

namespace vellora {

void TapStages::Start() {
    _canPlay = true;
    Reset();
}

void TapStages::OnTap() {
    if (!_canPlay) return;
    _canPlay = false;
    // Called before _count rises, so successive taps pass 0, 1, 2 and from then on 3.
    Stage(_count);
    if (_count < Stages) {
        ++_count;
        StartRoutine(FoodMotion::Squash(GetNode()));
    }
    StartRoutine(TakeTapsLater());
}

engine::Routine TapStages::TakeTapsLater() {
    co_await engine::WaitForSeconds{delay};
    _canPlay = true;
}

}  // namespace vellora
