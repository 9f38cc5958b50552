#pragma once
#include "engine/Geometry.h"

namespace engine {

// What a pointer handler also implements to follow a press as it is dragged. Both are called only while the
// handler takes the pointer.
class DragHandler {
public:
    virtual ~DragHandler() = default;

    // A press went to this handler.
    virtual void OnPointerDown(Vector2 position) = 0;
    // The pointer pressed on this handler moved (anywhere on the screen), up to its release.
    virtual void OnDrag(Vector2 position) = 0;
};

}  // namespace engine
