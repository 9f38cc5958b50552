/*
 * Gathers the children a group places and works out where an aligned block of them starts; derived
 * groups supply the sizes and the placing.
 */
#include "engine/layout/LayoutGroup.h"

#include "engine/Node.h"

namespace engine {

void LayoutGroup::CalculateLayoutInput(Axis) {
    children_.clear();
    for (auto& child : GetNode().Children()) {
        if (child->ActiveSelf() && !LayoutUtility::IgnoresLayout(*child)) children_.push_back(child.get());
    }
}

// Any child: one that starts or stops ignoring layout changes the layout too.
bool LayoutGroup::DependsOn(const Node& node) const { return node.Parent() == &GetNode(); }

float LayoutGroup::OwnSize(Axis axis) const { return Extent(GetNode().LocalRect(), axis); }

float LayoutGroup::StartOffset(Axis axis, float required) const {
    // An own size of 300 with padding 10 on each side and a block of 100 leaves 180; centred, it
    // starts at 10 + 90 = 100. A block too long gives a negative surplus, so it overflows
    // according to the alignment.
    float surplus = OwnSize(axis) - (required + padding_.Along(axis));
    return padding_.Start(axis) + surplus * AlignmentOnAxis(axis);
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
    Vector2 point = AlignmentPoint(childAlignment_);
    return axis == Axis::Horizontal ? point.x : 1.0f - point.y;
}

}  // namespace engine
