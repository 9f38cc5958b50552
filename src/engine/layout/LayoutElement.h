#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/layout/LayoutSource.h"

namespace engine {

// Sizes set by hand for its node, over what the node's other sources (a text, a group) ask for: each value that is
// set (not negative) decides; an unset one leaves the others'. A max caps the preferred size (so a fitted popup
// grows with its text up to it), never below the minimum. Ignore-layout keeps the node out of its group.
class LayoutElement : public Component, public LayoutSource {
public:
    float MinWidth() const { return min_[0]; }
    float MinHeight() const { return min_[1]; }
    float PreferredWidth() const { return preferred_[0]; }
    float PreferredHeight() const { return preferred_[1]; }
    float FlexibleWidth() const { return flexible_[0]; }
    float FlexibleHeight() const { return flexible_[1]; }
    float MaxWidth() const { return max_[0]; }
    float MaxHeight() const { return max_[1]; }
    bool IgnoreLayout() const { return ignoreLayout_; }

    // A negative value unsets.
    void SetMinWidth(float width) { Set(min_[0], width); }
    void SetMinHeight(float height) { Set(min_[1], height); }
    void SetPreferredWidth(float width) { Set(preferred_[0], width); }
    void SetPreferredHeight(float height) { Set(preferred_[1], height); }
    void SetFlexibleWidth(float share) { Set(flexible_[0], share); }
    void SetFlexibleHeight(float share) { Set(flexible_[1], share); }
    void SetMaxWidth(float width) { Set(max_[0], width); }
    void SetMaxHeight(float height) { Set(max_[1], height); }
    void SetIgnoreLayout(bool ignore);

    float MinSize(Axis axis) const override { return min_[Index(axis)]; }
    float PreferredSize(Axis axis) const override { return preferred_[Index(axis)]; }
    float FlexibleSize(Axis axis) const override { return flexible_[Index(axis)]; }
    float MaxSize(Axis axis) const override { return max_[Index(axis)]; }
    int LayoutPriority() const override { return 1; }
    bool IgnoresLayout() const override { return ignoreLayout_; }

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Set(float& field, float value);
    void Changed();

    std::array<float, 2> min_{-1.0f, -1.0f};
    std::array<float, 2> preferred_{-1.0f, -1.0f};
    std::array<float, 2> flexible_{-1.0f, -1.0f};
    std::array<float, 2> max_{-1.0f, -1.0f};
    bool ignoreLayout_ = false;
};

}  // namespace engine
