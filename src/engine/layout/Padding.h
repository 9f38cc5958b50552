#pragma once
#include "engine/layout/Axis.h"

namespace engine {

// Widths along the four edges of a rect, in the order left, right, top, bottom (name them where they differ:
// {.left = 4, .top = 2}): the room a layout group keeps free inside its edges, the inset of a filling child, the
// borders of a nine-slice picture.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static constexpr Padding All(float room) { return {room, room, room, room}; }
    // Both edges' room along `axis`.
    constexpr float Along(Axis axis) const { return axis == Axis::Horizontal ? left + right : top + bottom; }
    // The room at the edge layout starts from: the left one, or the top one.
    constexpr float Start(Axis axis) const { return axis == Axis::Horizontal ? left : top; }
    bool operator==(const Padding&) const = default;
};

}  // namespace engine
