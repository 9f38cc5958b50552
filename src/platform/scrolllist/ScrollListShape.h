#pragma once
#include "engine/Geometry.h"
#include "engine/layout/Padding.h"

namespace platform {

// How a scroll list lays out its items: lines from the top down, each of `columns` cells of one height, the
// cells sharing the list's width inside the padding. One column makes a list, more a grid.
struct ScrollListShape {
    int columns = 1;
    float itemHeight = 100.0f;
    // Between the cells of a line (x) and between lines (y).
    engine::Vector2 spacing{};
    engine::Padding padding{};
};

}  // namespace platform
