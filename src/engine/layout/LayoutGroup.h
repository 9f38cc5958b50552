#pragma once
#include <array>
#include <vector>

#include "engine/Alignment.h"
#include "engine/layout/LayoutController.h"
#include "engine/layout/LayoutSource.h"
#include "engine/layout/LayoutUtility.h"
#include "engine/layout/Padding.h"

namespace engine {

// A controller that places its node's children: those active and not ignoring layout, in sibling order, inside
// its padding, the block of them aligned by the child alignment where there is room to spare. It asks for the
// size its children and padding need, so a group can sit in a group or under a fitter.
class LayoutGroup : public LayoutController, public LayoutSource {
public:
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(Padding padding) { Set(padding_, padding); }
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment) { Set(childAlignment_, alignment); }

    void CalculateLayoutInput(Axis axis) override;
    float MinSize(Axis axis) const override { return totals_[Index(axis)].min; }
    float PreferredSize(Axis axis) const override { return totals_[Index(axis)].preferred; }
    float FlexibleSize(Axis axis) const override { return totals_[Index(axis)].flexible; }
    bool DependsOn(const Node& node) const override;

protected:
    void OnChildrenChanged() override { SetDirty(); }

    // The children it places, as of the last CalculateLayoutInput.
    const std::vector<Node*>& LaidOutChildren() const { return children_; }
    void SetTotals(Axis axis, LayoutSizes totals) { totals_[Index(axis)] = totals; }
    const LayoutSizes& Totals(Axis axis) const { return totals_[Index(axis)]; }
    // The node's own size along `axis`.
    float OwnSize(Axis axis) const;
    // How far in from the near edge (left, top) a block `required` long, padding not counted, starts.
    float StartOffset(Axis axis, float required) const;
    // 0 at the near edge (left, top) to 1 at the far one.
    float AlignmentOnAxis(Axis axis) const;

    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    Padding padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
    std::vector<Node*> children_;
    std::array<LayoutSizes, 2> totals_{};
};

}  // namespace engine
