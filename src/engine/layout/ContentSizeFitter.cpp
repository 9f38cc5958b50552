/*
 * Sizes the node it sits on: SetLayout reads what the node's sources ask for along a fitted axis
 * and writes it, and a changed mode marks the layout.
 */
#include "engine/layout/ContentSizeFitter.h"

#include "engine/layout/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::Set(int axis, FitMode fit) {
    if (fit_[axis] == fit) return;
    fit_[axis] = fit;
    SetDirty();
}

void ContentSizeFitter::SetLayout(Axis axis) {
    FitMode fit = fit_[Index(axis)];
    if (fit == FitMode::Unconstrained) return;
    LayoutSizes sizes = LayoutUtility::Sizes(GetNode(), axis);
    LayoutUtility::SetSize(GetNode(), axis, fit == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace engine
