#pragma once
#include "engine/Geometry.h"

namespace engine {

// What a component implements, besides being a Component, to take the mouse wheel. Input sends a turn of the
// wheel to the nearest live scroll handler at or above the topmost graphic under the pointer, past any other
// handler on the way (a wheel over a button in a list scrolls the list).
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;

    // The wheel turned by `delta` notches: y > 0 away from the player (to see what is above), x > 0 to the right.
    virtual void OnScroll(Vector2 delta) = 0;
};

}  // namespace engine
