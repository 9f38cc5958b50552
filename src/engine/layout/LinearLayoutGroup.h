#pragma once
#include <array>

#include "engine/layout/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical, top down), `spacing` apart. Along each axis a group may
// control its children's size (else it only places them and they keep their own), and may force them to expand
// (each takes an equal share of room to spare, on top of its own flexible share).
//
// Along the line, the room is split so: below the children's preferred total each gets its
// minimum and a like fraction of the way to its preferred size; above it, the surplus goes to the flexible ones by
// their shares, or, when none is flexible, the block is aligned. Across the line, each child gets the inner size,
// within its minimum and (unless flexible) its preferred size, aligned in it.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Set(spacing_, spacing); }
    bool ChildControlWidth() const { return control_[0]; }
    bool ChildControlHeight() const { return control_[1]; }
    bool ChildForceExpandWidth() const { return expand_[0]; }
    bool ChildForceExpandHeight() const { return expand_[1]; }
    void SetChildControlWidth(bool control) { Set(control_[0], control); }
    void SetChildControlHeight(bool control) { Set(control_[1], control); }
    void SetChildForceExpandWidth(bool expand) { Set(expand_[0], expand); }
    void SetChildForceExpandHeight(bool expand) { Set(expand_[1], expand); }

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

protected:
    // `line`: the axis the children follow one another along.
    explicit LinearLayoutGroup(Axis line) : line_(line) {}

private:
    // What a child asks for along `axis`, as this group sees it.
    LayoutSizes ChildSizes(const Node& child, Axis axis) const;
    void Across(Axis axis);
    void AlongLine(Axis axis);

    Axis line_;
    float spacing_ = 0.0f;
    std::array<bool, 2> control_{true, true};
    std::array<bool, 2> expand_{false, false};
};

}  // namespace engine
