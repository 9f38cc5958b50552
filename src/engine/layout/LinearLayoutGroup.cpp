/*
 * Lays children out in a line, with one rule along the line and another across it.
 * CalculateLayoutInput sums the children's sizes along the line and takes the largest across it;
 * SetLayout then shares out the size the node really got, using those totals. Both go through
 * ChildSizes, so the totals and the shares rest on the same figures.
 */
#include "engine/layout/LinearLayoutGroup.h"

#include <algorithm>
#include <utility>

#include "engine/Node.h"

namespace engine {

LayoutSizes LinearLayoutGroup::ChildSizes(const Node& child, Axis axis) const {
    LayoutSizes sizes;
    if (control_[Index(axis)]) {
        sizes = LayoutUtility::Sizes(child, axis);
    } else {
        // A child whose size isn't controlled asks for exactly the size it has, so it can't
        // shrink.
        sizes.min = sizes.preferred = Along(std::as_const(child).Rect().sizeDelta, axis);
    }
    if (expand_[Index(axis)]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void LinearLayoutGroup::CalculateLayoutInput(Axis axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    const float padding = GetPadding().Along(axis);
    LayoutSizes total{padding, padding, 0.0f};
    const bool across = axis != line_;
    for (Node* child : LaidOutChildren()) {
        LayoutSizes sizes = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(total.min, sizes.min + padding);
            total.preferred = std::max(total.preferred, sizes.preferred + padding);
            total.flexible = std::max(total.flexible, sizes.flexible);
        } else {
            total.min += sizes.min + spacing_;
            total.preferred += sizes.preferred + spacing_;
            total.flexible += sizes.flexible;
        }
    }
    if (!across && !LaidOutChildren().empty()) {
        // The loop added a spacing for each child, one more than there are gaps.
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    total.preferred = std::max(total.preferred, total.min);
    SetTotals(axis, total);
}

void LinearLayoutGroup::SetLayout(Axis axis) {
    if (axis == line_) {
        AlongLine(axis);
    } else {
        Across(axis);
    }
}

void LinearLayoutGroup::Across(Axis axis) {
    const float size = OwnSize(axis);
    const float inner = size - GetPadding().Along(axis);
    const bool control = control_[Index(axis)];
    for (Node* child : LaidOutChildren()) {
        LayoutSizes sizes = ChildSizes(*child, axis);
        // A flexible child fills the room inside the padding, another gets its preferred size if
        // that fits, and the minimum wins even if it overflows: with 180 inside, a preferred 240
        // gets 180, but a minimum of 190 gets 190.
        float given = std::max(sizes.min, std::min(inner, sizes.flexible > 0.0f ? size : sizes.preferred));
        float start = StartOffset(axis, given);
        if (control) {
            LayoutUtility::Place(*child, axis, start, given);
        } else {
            // The child keeps its size and is aligned within its slot: 80 long in a slot of 180,
            // centred, it moves in by 50.
            float inCell = (given - sizes.preferred) * AlignmentOnAxis(axis);
            LayoutUtility::Place(*child, axis, start + inCell, std::nullopt);
        }
    }
}

void LinearLayoutGroup::AlongLine(Axis axis) {
    const float size = OwnSize(axis);
    const LayoutSizes& total = Totals(axis);
    const bool control = control_[Index(axis)];
    float position = GetPadding().Start(axis);
    float perFlexible = 0.0f;
    if (size > total.preferred) {
        // Room to spare moves the whole block when no child is flexible; otherwise it is divided
        // by share. With 100 spare and shares of 1 and 3, they gain 25 and 75.
        if (total.flexible == 0.0f) {
            position = StartOffset(axis, total.preferred - GetPadding().Along(axis));
        } else {
            perFlexible = (size - total.preferred) / total.flexible;
        }
    }
    float towardPreferred = 0.0f;
    if (total.min != total.preferred) {
        // How far children grow from minimum to preferred: with totals of 100 and 300, a size of
        // 200 gives each half its own difference. Below the total minimum this stays 0, and the
        // line overflows.
        towardPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (Node* child : LaidOutChildren()) {
        LayoutSizes sizes = ChildSizes(*child, axis);
        float given = sizes.min + (sizes.preferred - sizes.min) * towardPreferred + sizes.flexible * perFlexible;
        if (control) {
            LayoutUtility::Place(*child, axis, position, given);
        } else {
            float inCell = (given - sizes.preferred) * AlignmentOnAxis(axis);
            LayoutUtility::Place(*child, axis, position + inCell, std::nullopt);
        }
        // Advances by the slot, not the child's own length, so an uncontrolled child smaller than
        // its slot doesn't pull the next one closer.
        position += given + spacing_;
    }
}

}  // namespace engine
