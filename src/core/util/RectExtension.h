#pragma once
#include "engine/Geometry.h"

namespace vellora {

// Sizing an interface rectangle. The size set is the size delta: the rect's own size when its anchors meet,
// the size beyond the anchors' span when they are apart.
class RectExtension {
public:
    static void SetRect(engine::RectTransform& rect, float width, float height);
    static void SetWidth(engine::RectTransform& rect, float width);
    static void SetHeight(engine::RectTransform& rect, float height);
};

}  // namespace vellora
