/*
 * Places children on the ellipse by writing each one's anchors, position and scale directly. The
 * setters mark the layout dirty only when the value really changes, and SetLayout then recomputes
 * every placed child from the current fields, so no state carries over from one pass to the next.
 */
#include "engine/layout/RadialLayout.h"

#include <cmath>
#include <numbers>

#include "engine/Node.h"
#include "engine/layout/LayoutElement.h"

namespace engine {

void RadialLayout::SetStartAngle(float degrees) {
    if (startAngle_ == degrees) return;
    startAngle_ = degrees;
    SetDirty();
}

void RadialLayout::SetAngleStep(float degrees) {
    if (angleStep_ == degrees) return;
    angleStep_ = degrees;
    SetDirty();
}

void RadialLayout::SetOffset(float degrees) {
    if (offset_ == degrees) return;
    offset_ = degrees;
    SetDirty();
}

void RadialLayout::SetRadius(Vector2 radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    SetDirty();
}

void RadialLayout::SetBackScale(float scale) {
    if (backScale_ == scale) return;
    backScale_ = scale;
    SetDirty();
}

void RadialLayout::SetLayout(Axis axis) {
    // Both coordinates and the scale are written in the horizontal pass, so the vertical one has
    // nothing left to do.
    if (axis != Axis::Horizontal) return;
    int index = 0;
    for (const auto& child : GetNode().Children()) {
        if (!child->ActiveSelf()) continue;
        if (const auto* element = child->GetComponent<LayoutElement>(); element && element->IgnoreLayout()) continue;
        // The index moves on only for children that passed both checks above, so a skipped child
        // leaves no gap in the ring.
        const float radians = (offset_ + startAngle_ + angleStep_ * static_cast<float>(index++)) * std::numbers::pi_v<float> / 180.0f;
        const float sine = std::sin(radians);
        RectTransform& rect = child->Rect();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.anchoredPosition = {radius_.x * std::cos(radians), radius_.y * sine};
        const float depth = (sine + 1.0f) / 2.0f;  // 0 at the front, 1 at the back
        // With backScale_ 0.5, a child at 90 degrees has depth 1 and scale 0.5; at 0 degrees depth
        // is 0.5 and scale 0.75.
        const float scale = 1.0f + (backScale_ - 1.0f) * depth;
        rect.localScale = {scale, scale};
    }
}

}  // namespace engine
