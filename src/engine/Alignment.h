#pragma once
#include "engine/Geometry.h"

namespace engine {

// Where something sits in a box: one of nine places, by row (upper, middle, lower) and column.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The place as a fraction of the box: x from its left edge, y from its bottom edge (y up, as pivots are).
constexpr Vector2 AlignmentPoint(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine
