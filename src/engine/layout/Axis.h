#pragma once
#include "engine/Geometry.h"

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };

constexpr int Index(Axis axis) { return static_cast<int>(axis); }

// The component of `vector` along `axis`.
constexpr float& Along(Vector2& vector, Axis axis) { return axis == Axis::Horizontal ? vector.x : vector.y; }
constexpr float Along(const Vector2& vector, Axis axis) { return axis == Axis::Horizontal ? vector.x : vector.y; }

// A rect's extent along `axis`.
constexpr float Extent(const Rect& rect, Axis axis) { return axis == Axis::Horizontal ? rect.width : rect.height; }

}  // namespace engine
