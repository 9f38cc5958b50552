#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Geometry.h"

namespace vellora {

// Tells the tutorial about taps: each frame in which the primary pointer was released, wherever it was and
// whatever it hit, it raises OnInputEvent with the position in screen units. Presses, moves and held pointers
// raise nothing.
class InputManager : public engine::Component {
public:
    enum class InputType : int { Click = 0, Swipe = 1 };

    static inline engine::Event<InputType, float, float> OnInputEvent;

    // The position of the last tap.
    engine::Vector2 inputPosition;

protected:
    void Update() override;
};

}  // namespace vellora
