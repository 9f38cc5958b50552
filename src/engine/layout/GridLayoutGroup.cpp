/*
 * Arranges children in a block of equal cells. CalculateLayoutInput asks for a width from the
 * constraint or a near-square guess, then for a height from the rows that the width already given
 * leads to. SetLayout places each child by its index in the list gathered there, so the input must
 * be calculated first.
 */
#include "engine/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {

// Rounds up: 7 children at 3 per row take 3 rows.
int CeilDiv(int count, int per) { return per <= 0 ? 0 : (count + per - 1) / per; }

// Cells that fit in `room` (at least one).
int Fitting(float room, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return 1;
    // n cells have n - 1 gaps, so one spacing is added to the room: 320 with cells of 100 and
    // spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from dropping a cell that
    // fits exactly.
    return std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    Set(constraint_, constraint);
    Set(constraintCount_, std::max(1, count));
}

float GridLayoutGroup::Span(Axis axis, int cells) const {
    if (cells <= 0) return GetPadding().Along(axis);
    return GetPadding().Along(axis) + Along(cellSize_, axis) * cells + Along(spacing_, axis) * (cells - 1);
}

void GridLayoutGroup::CalculateLayoutInput(Axis axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    const int count = static_cast<int>(LaidOutChildren().size());
    if (axis == Axis::Horizontal) {
        int min = 1, preferred = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            min = preferred = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            min = preferred = CeilDiv(count, constraintCount_);
        } else {
            // Ten children prefer 4 columns, while the minimum stays at one.
            preferred = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        }
        SetTotals(axis, {Span(axis, min), Span(axis, preferred), 0.0f});
        return;
    }
    int rows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        rows = CeilDiv(count, Fitting(OwnSize(Axis::Horizontal) - GetPadding().Along(Axis::Horizontal), cellSize_.x,
                                      spacing_.x));
    }
    float height = Span(axis, rows);
    SetTotals(axis, {height, height, 0.0f});
}

std::pair<int, int> GridLayoutGroup::Cells() const {
    const int count = static_cast<int>(LaidOutChildren().size());
    int columns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        columns = std::max(1, CeilDiv(count, constraintCount_));
    } else {
        columns = Fitting(OwnSize(Axis::Horizontal) - GetPadding().Along(Axis::Horizontal), cellSize_.x, spacing_.x);
    }
    // No more columns than children, so that the block being aligned has no empty columns; at
    // least one, since SetLayout divides by it.
    columns = std::clamp(columns, 1, std::max(1, count));
    return {columns, std::max(1, CeilDiv(count, columns))};
}

void GridLayoutGroup::SetLayout(Axis axis) {
    auto [columns, rows] = Cells();
    const bool across = axis == Axis::Horizontal;
    const int cells = across ? columns : rows;
    // Span counts the padding and StartOffset adds it again, so it is taken off here.
    const float start = StartOffset(axis, Span(axis, cells) - GetPadding().Along(axis));
    const float step = Along(cellSize_, axis) + Along(spacing_, axis);
    const auto& children = LaidOutChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        // With 3 columns, child 4 lands in column 1 of row 1.
        const int cell = across ? index % columns : index / columns;
        LayoutUtility::Place(*children[i], axis, start + step * cell, Along(cellSize_, axis));
    }
}

}  // namespace engine
