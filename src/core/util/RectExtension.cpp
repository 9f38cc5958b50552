/*
 * Resizes a rectangle in place by writing its size delta, both axes together or one while the
 * other keeps its value.
 */
#include "core/util/RectExtension.h"

namespace vellora {

void RectExtension::SetRect(engine::RectTransform& rect, float width, float height) { rect.sizeDelta = {width, height}; }

void RectExtension::SetWidth(engine::RectTransform& rect, float width) { rect.sizeDelta.x = width; }

void RectExtension::SetHeight(engine::RectTransform& rect, float height) { rect.sizeDelta.y = height; }

}  // namespace vellora
