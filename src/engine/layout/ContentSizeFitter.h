#pragma once
#include <array>

#include "engine/layout/LayoutController.h"

namespace engine {

// Sizes its own node, along each axis it fits, to what the node's layout sources ask for: the minimum or the
// preferred size (capped by a LayoutElement's max). A label that fits its text, a card that fits its group.
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return fit_[0]; }
    FitMode VerticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode fit) { Set(0, fit); }
    void SetVerticalFit(FitMode fit) { Set(1, fit); }

    void SetLayout(Axis axis) override;
    bool ControlsSelf() const override { return true; }

private:
    void Set(int axis, FitMode fit);

    std::array<FitMode, 2> fit_{FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
