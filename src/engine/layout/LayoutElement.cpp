/*
 * Stores sizes set by hand and marks the node's layout when one really changes.
 */
#include "engine/layout/LayoutElement.h"

#include "engine/layout/LayoutRebuilder.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ == ignore) return;
    ignoreLayout_ = ignore;
    Changed();
}

void LayoutElement::Set(float& field, float value) {
    // Negatives become one value, so unsetting twice marks nothing.
    if (value < 0.0f) value = -1.0f;
    if (field == value) return;
    field = value;
    Changed();
}

void LayoutElement::Changed() {
    if (Attached()) LayoutRebuilder::MarkLayoutForRebuild(GetNode());
}

}  // namespace engine
