#include "engine/Geometry.h"

namespace engine {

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

}  // namespace engine
