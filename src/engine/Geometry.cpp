/*
 * Computes rects: the overlap of two, and a node's place in its parent from anchors, pivot, offset
 * and size.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::Intersect(const Rect& other) const {
    float left = std::max(x, other.x), bottom = std::max(y, other.y);
    float right = std::min(x + width, other.x + other.width), top = std::min(y + height, other.y + other.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// With a parent 200 wide at x 0, anchors 0 to 1, pivot 0.5, no offset and sizeDelta.x of -20, the
// width is 180, the pivot lands at 100 and the rect starts at 10.
Rect RectTransform::Layout(const Rect& parent) const {
    float minX = parent.x + anchorMin.x * parent.width;
    float minY = parent.y + anchorMin.y * parent.height;
    float maxX = parent.x + anchorMax.x * parent.width;
    float maxY = parent.y + anchorMax.y * parent.height;
    float width = (maxX - minX) + sizeDelta.x;
    float height = (maxY - minY) + sizeDelta.y;
    float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::PlaceAt(const Rect& rect) {
    // Both anchors on one point make the span zero, so sizeDelta is the whole size.
    anchorMin = anchorMax = pivot = {0.0f, 0.0f};
    anchoredPosition = {rect.x, rect.y};
    sizeDelta = {rect.width, rect.height};
}

}  // namespace engine
