#pragma once
#include "engine/Geometry.h"

namespace vellora {

// Where a tutorial puts one of its rectangles (the hotspot, an input blocker), as tutorial data stores it.
struct CustomRectData {
    // Carried in the data, but the anchored position below always takes its place.
    engine::Vector2 localPosition;
    engine::Vector2 sizeDelta;
    engine::Vector2 anchoredPosition;
    engine::Vector2 anchorMinPos;
    engine::Vector2 anchorMaxPos;
    engine::Vector2 pivot;

    // Places `rect` from this record: it ends with the record's anchored position, size, anchors and pivot.
    void ApplyTo(engine::RectTransform& rect) const;
};

}  // namespace vellora
