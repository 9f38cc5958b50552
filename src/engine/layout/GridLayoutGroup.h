#pragma once
#include "engine/layout/LayoutGroup.h"

namespace engine {

// Children in cells of one size, row by row from the top left, `spacing` apart. As many columns fit in the
// group's width, unless a constraint fixes the number of columns or of rows; the block of cells is aligned by the
// child alignment. It asks for the width of its columns (fixed, or about a square's worth when free) and the
// height of the rows its width gives.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { Set(cellSize_, size); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { Set(spacing_, spacing); }
    Constraint GetConstraint() const { return constraint_; }
    // `count` (at least 1) columns or rows; ignored when flexible.
    void SetConstraint(Constraint constraint, int count = 1);
    int ConstraintCount() const { return constraintCount_; }

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

private:
    // Columns and rows the children take at the group's size.
    std::pair<int, int> Cells() const;
    // Cells needed along `axis`, padding and spacing included.
    float Span(Axis axis, int cells) const;

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 1;
};

}  // namespace engine
