#pragma once
#include <optional>

#include "engine/Geometry.h"

namespace vellora {

// Follows the finger on the screen for a swipe to the side: where it went down and where it is now.
class HorizontalSwipe {
public:
    // Reads this frame's touches. When a finger that went down while followed is lifted, returns how far it
    // went from right to left (start.x - end.x, negative to the right); a finger that was already down when
    // following began (the tap that opened a screen) is no swipe.
    std::optional<float> Follow();
    // Forgets the finger and both points.
    void Reset();

    engine::Vector2 _touchStartPosition;
    engine::Vector2 _touchEndPosition;

private:
    bool began_ = false;
};

}  // namespace vellora
