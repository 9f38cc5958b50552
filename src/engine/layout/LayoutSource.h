#pragma once
#include "engine/layout/Axis.h"

namespace engine {

// What a component tells layout about the size its node would like along an axis: at least a minimum, ideally a
// preferred size, and a share (flexible) of any room left over. A negative value says nothing, and another
// source on the node, or 0, decides.
//
// A layout pass asks widths first, then heights, so a height may depend on the width just given (a wrapping
// text). Before it reads a node's sizes along an axis it calls CalculateLayoutInput on the node's sources,
// children before their parents.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    virtual void CalculateLayoutInput(Axis) {}
    virtual float MinSize(Axis) const { return -1.0f; }
    virtual float PreferredSize(Axis) const { return -1.0f; }
    virtual float FlexibleSize(Axis) const { return -1.0f; }
    // A cap on the preferred size (never below the minimum); negative: none.
    virtual float MaxSize(Axis) const { return -1.0f; }
    // Among the sources on one node the higher priority decides each value; at equal priority the largest.
    virtual int LayoutPriority() const { return 0; }
    // A node with such a source keeps its own rect: the group it is in neither places nor counts it.
    virtual bool IgnoresLayout() const { return false; }
};

}  // namespace engine
