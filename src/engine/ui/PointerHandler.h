#pragma once
#include "engine/Geometry.h"

namespace engine {

// What a component implements, besides being a Component, to take taps. Input sends a tap to the nearest
// handler at or above the topmost graphic under the pointer; a handler that does not take the pointer now still
// stops the tap there, as a disabled control on top would.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Whether a tap would reach this handler's action now (interactable, on an active node, groups allowing).
    virtual bool TakesPointer() const = 0;
    // A press and a release both over this handler. Called only when it takes the pointer.
    virtual void OnPointerClick(Vector2 position) = 0;
};

}  // namespace engine
